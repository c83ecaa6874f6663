#pragma once
#include <vector>

#include "platform/Input.h"

#include "platform/Math.h"
#include "platform/Ref.h"

class Engine;
class Object;
class PointerHandler;

// Gives a press to the topmost shown UI target under the pointer, else to the world collider
// under it, and delivers drag and release to the object that took the press. Each pointer has
// its own press, so one finger can hold the pad while another taps a button; an object held by
// one pointer takes no press from another until it is let go.
class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void Process();  // frame phase 1
    Object* Pick(Vector2 canvasPoint) const;  // what a press here would reach (UI first)
    Object* pressed(int pointerId = 0) const;  // what that pointer holds
    std::vector<int> HeldPointers() const;     // pointers holding an object
    // Every shown UI object of every canvas in draw order (back to front).
    std::vector<Object*> UiDrawOrder() const;
    // Whether a panel, shade or other press-taking picture drawn above order[at] takes the
    // presses aimed at point (one inside it, holding it or inside another button does not: a
    // button over a button is an overlap, not a cover).
    static bool Covered(const std::vector<Object*>& order, size_t at, Vector2 point);

private:
    Object* PickUi(Vector2 p) const;
    Object* PickWorld(Vector2 p) const;
    struct Press {
        int pointerId = 0;
        Ref<Object> object;
        Vector2 pressAt, last;
    };
    Press* PressOf(int pointerId);
    bool HeldByAnother(const Object* o, int pointerId) const;
    void Down(Vector2 p, int id);
    void Move(Vector2 p, int id);
    void Up(Vector2 p, int id);

    Engine& engine_;
    std::vector<Press> presses_;
};
