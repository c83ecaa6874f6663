#pragma once
// One node of the level map: a press that stays within 0.2 world units until its release is a
// tap, and a tap asks the map to start the node's level.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

class Level : public Component, public PointerHandler {
public:
    bool check = false;
    Vector3 FirstPos;
    SpriteRenderer* sprRenderer = nullptr;
    int IdLevel = 0;

    void Start() override;
    void OnPointerDown(const PointerEvent& e) override;
    void OnDrag(const PointerEvent& e) override;
    void OnPointerUp(const PointerEvent& e) override;

private:
    // The pointer on the map as the map stood at the press: the map follows a dragging finger,
    // so only the finger's own travel can tell a drag from a tap.
    Vector3 PointerOnPressedMap(const PointerEvent& e) const;
    float pressCameraX_ = 0;
};
