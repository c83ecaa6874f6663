#pragma once
// What the touch pad shows: a ring around the point the hero is heading for, and a knob that
// follows the finger inside it (centred when the finger is on that point or lifted); a floating
// pad shows its ring where the thumb landed instead, for as long as it is held. The first touch
// of the battle takes away the idle hint.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Movement;
class Object;
class PlayerController;

namespace content {

class PadLook : public Component, public PointerHandler {
public:
    Ref<PlayerController> player;  // whose hero the ring follows
    Object* ring = nullptr;
    Object* knob = nullptr;
    Object* hint = nullptr;
    Movement* pad = nullptr;  // how the pad reads the finger (fixed or floating, laid over the field)
    float travel = 90;  // canvas pixels the knob may leave the ring's centre by

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Update() override;

private:
    void Hide();
    void PlaceAt(Object* o, Vector2 canvasPoint);
    bool held_ = false;
    Vector2 finger_;
};

}  // namespace content
