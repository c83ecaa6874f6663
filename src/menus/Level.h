#pragma once
// One node of the level map: a press that stays within 0.2 world units until its release is a
// tap, and a tap asks the map to start the node's level.
#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/SpriteRenderer.h"

class ManagerLevel;

class Level : public Component, public PointerHandler {
public:
    bool check = false;
    Vector3 FirstPos;
    SpriteRenderer* sprRenderer = nullptr;
    int IdLevel = 0;

    MenuServices services;
    Ref<ManagerLevel> map;  // the map that starts the level and knows which nodes are open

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
