#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class PlayerController;

// The touch pad: press, drag and release move the hero, never right of world x = 1.
class Movement : public Component, public PointerHandler {
public:
    Ref<PlayerController> player;  // handed by the scene builder

    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    void PressOrRelease(const PointerEvent& e);
};
