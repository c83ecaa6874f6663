#include "battle/Movement.h"

#include <algorithm>

#include "battle/PlayerController.h"
#include "platform/Camera.h"

namespace {
Vector3 ToWorld(float x, float y) {
    Camera* cam = Camera::main;
    return cam ? cam->ScreenToWorldPoint(Vector3(x, y, 0)) : Vector3(x, y, 0);
}
}  // namespace

void Movement::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    centre_ = finger_ = {e.x, e.y};
    if (!floating) PressOrRelease(e);
}

void Movement::OnPointerUp(const PointerEvent& e) {
    held_ = false;
    if (!floating) PressOrRelease(e);
}

// A press or release on the bosses' side (x >= 1) is ignored.
void Movement::PressOrRelease(const PointerEvent& e) {
    const Vector3 w = ToWorld(e.x - shift, e.y);
    if (w.x < 1 && player) player->ControlMovement(Vector3(w.x, w.y - 1, 0));
}

// A drag past x = 1 slides along it.
void Movement::OnDrag(const PointerEvent& e) {
    finger_ = {e.x, e.y};
    if (floating) return;
    const Vector3 w = ToWorld(e.x - shift, e.y);
    if (!player) return;
    const float x = w.x <= 1 ? w.x : 1.0f;
    player->ControlMovement(Vector3(x, w.y - 1, 0));
}

Vector2 Movement::Push() const {
    if (!held_ || travel <= 0) return {};
    const Vector2 d = finger_ - centre_;
    const float length = d.Length();
    if (length < kDeadZone * travel) return {};
    return d * (1.0f / std::max(length, travel));
}

// A floating pad steers every frame it is held, as far ahead as it is pushed.
void Movement::Update() {
    if (!floating || !held_ || !player) return;
    const Vector2 push = Push();
    if (push.x == 0 && push.y == 0) return;
    const Vector3 p = player->GetPossitionHero() + Vector3(push.x, -push.y, 0) * kLead;
    player->ControlMovement(Vector3(std::min(p.x, 1.0f), p.y - 1, 0));
}
