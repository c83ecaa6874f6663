#include "content/battle/PadLook.h"

#include "battle/PlayerController.h"
#include "battle/Tavro.h"
#include "platform/Camera.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace content {
namespace {
constexpr float kArrived = 0.04f;  // world units: closer than this the hero is no longer heading anywhere
}  // namespace

void PadLook::OnPointerDown(const PointerEvent& e) {
    held_ = true;
    finger_ = {e.x, e.y};
    if (hint) hint->SetActive(false);
}

void PadLook::OnDrag(const PointerEvent& e) { finger_ = {e.x, e.y}; }

void PadLook::OnPointerUp(const PointerEvent&) { held_ = false; }

void PadLook::Hide() {
    if (ring) ring->SetActive(false);
    if (knob) knob->SetActive(false);
}

// The fighter's target is its feet; the point the player touched, and the ring's centre, is one
// unit above it, where the hero's live position is kept.
void PadLook::Update() {
    PlayerController* pc = player.get();
    Tavro* hero = pc ? pc->tavro.get() : nullptr;
    if (!hero || !Camera::main || !ring || !knob) return Hide();
    const Vector3 heading(hero->target.x, hero->target.y + 1, 0);
    const Vector3 at = pc->GetPossitionHero();
    const Vector2 gap{heading.x - at.x, heading.y - at.y};
    if (!held_ && gap.Length() < kArrived) return Hide();
    const Vector3 centre = Camera::main->WorldToScreenPoint(heading);
    ring->SetActive(true);
    knob->SetActive(true);
    // Canvas points, placed from the corner of the rectangle the ring lays out in (the safe area).
    const Rect area = RectTransform::ScreenRectOf(ring->parent());
    ring->localPosition = {centre.x - area.x, centre.y - area.y, 0};
    Vector2 offset;
    if (held_) {
        offset = finger_ - Vector2{centre.x, centre.y};
        const float length = offset.Length();
        if (length > travel) offset = offset * (travel / length);
    }
    knob->localPosition = {centre.x + offset.x - area.x, centre.y + offset.y - area.y, 0};
}

}  // namespace content
