#pragma once
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

class Engine;
class Object;
class PointerHandler;

// Gives a press to the topmost shown UI target under the pointer, else to the world collider
// under it, and delivers drag and release to the object that took the press.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void Process();  // frame phase 1
    Object* Pick(Vector2 canvasPoint) const;  // what a press here would reach (UI first)
    Object* pressed() const { return pressed_.get(); }
    // Every shown UI object of every canvas in draw order (back to front).
    std::vector<Object*> UiDrawOrder() const;

private:
    Object* PickUi(Vector2 p) const;
    Object* PickWorld(Vector2 p) const;
    void Down(Vector2 p);
    void Move(Vector2 p);
    void Up(Vector2 p);

    Engine& engine_;
    Ref<Object> pressed_;
    Vector2 pressAt_, last_;
};
