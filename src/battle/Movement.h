#pragma once
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class PlayerController;

// The touch pad: press, drag and release move the hero, never right of world x = 1.
// How it reads a finger is the player's setting. Fixed (as ever): the hero goes where the finger
// is; a pad standing elsewhere than the field's left (mirrored, on the right) is laid over the
// hero's side, shift canvas pixels to the left. Floating: the pad's centre is where the thumb
// lands, and the hero runs the way the thumb pushes from there for as long as it is held.
class Movement : public Component, public PointerHandler {
public:
    Ref<PlayerController> player;  // handed by the scene builder
    bool floating = false;
    float shift = 0;     // canvas pixels
    float travel = 90;   // canvas pixels of a full push of a floating pad
    static constexpr float kLead = 0.5f;       // world units ahead of the hero a push aims
    static constexpr float kDeadZone = 0.15f;  // of a full push: the thumb resting

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;
    void Update() override;

    // A floating pad's thumb: where it landed and where it is, in canvas pixels.
    bool held() const { return held_; }
    Vector2 centre() const { return centre_; }
    Vector2 finger() const { return finger_; }
    Vector2 Push() const;  // -1..1 each way (y down), 0 inside the dead zone

private:
    void PressOrRelease(const PointerEvent& e);
    bool held_ = false;
    Vector2 centre_, finger_;
};
