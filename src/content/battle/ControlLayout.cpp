#include "content/battle/ControlLayout.h"

#include "battle/Movement.h"
#include "content/battle/FieldArea.h"
#include "content/battle/PadLook.h"
#include "platform/CanvasGroup.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "profile/Settings.h"

namespace content {
namespace {
constexpr float kTravel = 90;  // canvas pixels a knob may leave its ring's centre by, at normal size

void SetAlpha(Object* o, float alpha) {
    if (!o) return;
    auto* group = o->GetComponent<CanvasGroup>();
    if (!group) group = o->AddComponent<CanvasGroup>();
    group->alpha = alpha;
}
}  // namespace

void ControlLayout::AddCornerControl(Object* control) { corners_.push_back(Remember(control)); }

ControlLayout::Authored ControlLayout::Remember(Object* o) const {
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return {o, {}, {}, {}};
    return {o, rt->anchorMin, {o->localPosition.x, o->localPosition.y}, rt->size};
}

void ControlLayout::Awake() { Apply(); }

void ControlLayout::Update() {
    const uint64_t revision = settings ? settings->revision() : 0;
    // The pad's shift is measured in canvas pixels: a new window shape measures it again.
    const Vector2 shape{float(Screen::width), float(Screen::height)};
    if (revision == applied_ && shape == shape_) return;
    const bool moved = revision != applied_;
    Apply();
    if (moved)
        if (FieldArea* f = field.get()) f->Place();
}

void ControlLayout::Apply() {
    if (!remembered_) {
        hint_ = Remember(hint);
        remembered_ = true;
    }
    const bool mirrored = settings && settings->layout() == Settings::Layout::Mirrored;
    const float scale = settings ? settings->ControlScale() : 1.0f;
    const float alpha = settings ? float(settings->opacity()) / 100.0f : 1.0f;
    for (const Authored& a : corners_) {
        Place(a, mirrored, scale);
        SetAlpha(a.object, alpha);
    }
    PlacePad(mirrored, scale);
    for (Object* o : {hint, ring, knob}) SetAlpha(o, alpha);
    applied_ = settings ? settings->revision() : 0;
    shape_ = {float(Screen::width), float(Screen::height)};
}

// A corner control keeps its distance from its corner, scaled, and crosses to the other side
// when mirrored.
void ControlLayout::Place(const Authored& a, bool mirrored, float scale) const {
    auto* rt = a.object ? a.object->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    const float ax = mirrored ? 1 - a.anchor.x : a.anchor.x;
    rt->anchorMin = rt->anchorMax = {ax, a.anchor.y};
    a.object->localScale = Vector3(scale, scale, 1);  // its icon and caption grow with it
    a.object->localPosition = {(mirrored ? -a.offset.x : a.offset.x) * scale, a.offset.y * scale, 0};
}

// The pad takes its half of the field below the HUD strip, up to 200 canvas pixels past the
// middle; mirrored it stands on the right and is laid over the hero's side by its shift.
void ControlLayout::PlacePad(bool mirrored, float scale) {
    Object* o = pad ? pad->gameObject : nullptr;
    auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    rt->anchorMin = {mirrored ? 0.5f : 0.0f, 0};
    rt->anchorMax = {mirrored ? 1.0f : 0.5f, 1};
    rt->pivot = {mirrored ? 1.0f : 0.0f, 1};
    pad->floating = settings && settings->pad() == Settings::Pad::Floating;
    pad->travel = kTravel * scale;
    if (look) look->travel = kTravel * scale;
    const Rect area = Screen::SafeArea();
    pad->shift = mirrored ? RectTransform::ScreenRectOf(o).x - area.x : 0;
    if (hint_.object) {
        auto* h = hint_.object->GetComponent<RectTransform>();
        h->anchorMin = h->anchorMax = {mirrored ? 1 - hint_.anchor.x : hint_.anchor.x, hint_.anchor.y};
        hint_.object->localScale = Vector3(scale, scale, 1);
    }
    for (Object* o : {ring, knob})
        if (o) o->localScale = Vector3(scale, scale, 1);
}

}  // namespace content
