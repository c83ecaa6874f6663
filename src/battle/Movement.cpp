#include "battle/Movement.h"

#include "battle/PlayerController.h"
#include "platform/Camera.h"

namespace {
Vector3 ToWorld(const PointerEvent& e) {
    Camera* cam = Camera::main;
    return cam ? cam->ScreenToWorldPoint(Vector3(e.x, e.y, 0)) : Vector3(e.x, e.y, 0);
}
}  // namespace

void Movement::OnPointerDown(const PointerEvent& e) { PressOrRelease(e); }
void Movement::OnPointerUp(const PointerEvent& e) { PressOrRelease(e); }

// A press or release on the bosses' side (x >= 1) is ignored.
void Movement::PressOrRelease(const PointerEvent& e) {
    const Vector3 w = ToWorld(e);
    if (w.x < 1 && player) player->ControlMovement(Vector3(w.x, w.y - 1, 0));
}

// A drag past x = 1 slides along it.
void Movement::OnDrag(const PointerEvent& e) {
    const Vector3 w = ToWorld(e);
    if (!player) return;
    const float x = w.x <= 1 ? w.x : 1.0f;
    player->ControlMovement(Vector3(x, w.y - 1, 0));
}
