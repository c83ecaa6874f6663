/*
 * Tells a tap on a map node from a drag across the map. A press records where the pointer lies on
 * the map and arms check, and travel of kTapRadius or more disarms it until the next press. A
 * release that is still armed and within the radius clicks and passes IdLevel to
 * ManagerLevel::LoadLevel, which turns locked levels away.
 */
#include "menus/Level.h"

#include "menus/ManagerLevel.h"
#include "platform/Camera.h"
#include "platform/Object.h"

namespace {
constexpr float kTapRadius = 0.2f;  // world units the finger may travel and still tap
constexpr Color kPressed{1, 1, 1, 0.8f};

Camera* MapCamera(const ManagerLevel* map) {
    if (map && map->mainCamera)
        if (auto* cam = map->mainCamera->GetComponent<Camera>()) return cam;
    return Camera::main;
}

bool Unlocked(const ManagerLevel* map, int id) {
    return map && id >= 0 && static_cast<size_t>(id) < map->statusLevel.size() &&
           map->statusLevel[static_cast<size_t>(id)] == 1;
}
}  // namespace

void Level::Start() { sprRenderer = gameObject->GetComponent<SpriteRenderer>(); }

Vector3 Level::PointerOnPressedMap(const PointerEvent& e) const {
    Camera* cam = MapCamera(map.get());
    if (!cam) return {e.x, e.y, 0};
    Vector3 world = cam->ScreenToWorldPoint({e.x, e.y, 0});
    // When the finger moves 0.5 right and the camera follows 0.5 left, the raw world x has not
    // changed; subtracting -0.5 gives back the finger's own travel.
    world.x -= cam->gameObject->position().x - pressCameraX_;
    return world;
}

void Level::OnPointerDown(const PointerEvent& e) {
    check = true;
    Camera* cam = MapCamera(map.get());
    // Must be stored before the next line, because PointerOnPressedMap subtracts it.
    pressCameraX_ = cam ? cam->gameObject->position().x : 0;
    FirstPos = PointerOnPressedMap(e);
    if (Unlocked(map.get(), IdLevel) && sprRenderer) sprRenderer->color = kPressed;
}

void Level::OnDrag(const PointerEvent& e) {
    if (!check || Vector3::Distance(FirstPos, PointerOnPressedMap(e)) < kTapRadius) return;
    check = false;  // once a drag, never a tap again in this press
    if (sprRenderer) sprRenderer->color = Color::White();
}

void Level::OnPointerUp(const PointerEvent& e) {
    if (!check) return;
    check = false;
    if (Vector3::Distance(FirstPos, PointerOnPressedMap(e)) >= kTapRadius) {
        if (sprRenderer) sprRenderer->color = Color::White();
        return;
    }
    services.PlayClick();
    if (sprRenderer) sprRenderer->color = Color::White();
    if (ManagerLevel* levels = map.get()) levels->LoadLevel(IdLevel);
}
