#pragma once
// Menus without a pointer: the arrow keys, or a game controller's d-pad and left stick, move a
// focus between the buttons and sliders the player can reach now (shown, enabled, under no
// panel's shade); Enter, Space or the controller's A presses the focused one as a finger would
// (down, then up and click), and left and right move a focused slider. A ring drawn around the
// focused control shows where the focus is: it comes with the first key or button and goes at
// the first touch or click. A panel that opens takes the focus; when it closes, the focus goes
// back to the control that opened it. A world object can be a place too (Focusable). One a scene.
#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Engine;
class Object;

class MenuFocus : public Component {
public:
    // Whether the menus answer now; empty: always (the battle navigates only while stopped).
    std::function<bool()> active;
    int ringOrder = 1000;  // the ring's canvas, over the panels and under the loading screen
    Color ringColor = Color::Hex(0xFFD23F);
    Color edgeColor = Color::Hex(0x1A1026);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    Object* focused() const { return focus_.get(); }
    bool ringShown() const;
    Object* ring() const { return ring_.get(); }
    // The controls a focus can go to now: the world's first, then the screen's back to front.
    static std::vector<Object*> Reachable(Engine& engine);
    static Rect ScreenRectOf(const Object* o);  // a control's rectangle, a world object's collider

private:
    enum class Move { None, Up, Down, Left, Right };
    Move ReadMove();
    bool Repeats(Move move, bool held);
    void Refocus(const std::vector<Object*>& reachable);
    void Go(Move move, const std::vector<Object*>& reachable);
    void Nudge(Object* slider, Move move);
    void FocusOn(Object* o);
    void Press(bool down);
    void PlaceRing();
    void ShowRing(bool shown);

    Ref<Object> focus_;
    std::vector<Ref<Object>> history_;  // where the focus stood before each panel took it
    Ref<Object> ring_;
    Ref<Object> pressing_;  // pressed by confirm, waiting for its release
    bool visible_ = false;
    Move held_ = Move::None;
    float heldFor_ = 0, repeatAt_ = 0;
};
