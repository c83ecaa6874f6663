#include "content/battle/PadLook.h"

#include "battle/Movement.h"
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

// Canvas points, placed from the corner of the rectangle the widget lays out in (the safe area).
void PadLook::PlaceAt(Object* o, Vector2 p) {
    const Rect area = RectTransform::ScreenRectOf(o->parent());
    o->localPosition = {p.x - area.x, p.y - area.y, 0};
}

// The fighter's target is its feet; the point the player touched, and the ring's centre, is one
// unit above it, where the hero's live position is kept.
void PadLook::Update() {
    PlayerController* pc = player.get();
    Tavro* hero = pc ? pc->tavro.get() : nullptr;
    if (!hero || !Camera::main || !ring || !knob) return Hide();
    if (pad && pad->floating) {
        if (!pad->held()) return Hide();
        ring->SetActive(true);
        knob->SetActive(true);
        PlaceAt(ring, pad->centre());
        PlaceAt(knob, pad->centre() + pad->Push() * travel);
        return;
    }
    const Vector3 heading(hero->target.x, hero->target.y + 1, 0);
    const Vector3 at = pc->GetPossitionHero();
    const Vector2 gap{heading.x - at.x, heading.y - at.y};
    if (!held_ && gap.Length() < kArrived) return Hide();
    const Vector3 centre = Camera::main->WorldToScreenPoint(heading);
    ring->SetActive(true);
    knob->SetActive(true);
    PlaceAt(ring, {centre.x, centre.y});
    Vector2 offset;
    if (held_) {
        // The finger where the pad lays it over the field.
        const Vector2 finger{finger_.x - (pad ? pad->shift : 0), finger_.y};
        offset = finger - Vector2{centre.x, centre.y};
        const float length = offset.Length();
        if (length > travel) offset = offset * (travel / length);
    }
    PlaceAt(knob, {centre.x + offset.x, centre.y + offset.y});
}

}  // namespace content
