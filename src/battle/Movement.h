#pragma once
#include "platform/Component.h"

// The touch pad: press, drag and release move the hero, never right of world x = 1.
class Movement : public Component, public PointerHandler {
public:
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    void PressOrRelease(const PointerEvent& e);
};
