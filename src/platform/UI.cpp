/*
 * Computes screen rectangles, scale and alpha by walking up the object tree, and keeps the list of
 * live sliders. A rectangle is worked out afresh on each call: ScreenRect asks for its parent's
 * area, which calls ScreenRect on the nearest ancestor that has one, up to the whole screen.
 * Slider input uses the same rectangles to turn a pointer position into a value.
 */
#include <algorithm>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace {
Rect Intersect(Rect a, Rect b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that don't meet give zero width or height, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The rectangle a child lays out in: its parent's, shrunk to the safe area under a canvas.
Rect LayoutArea(const Object* parent) {
    Rect area = RectTransform::ScreenRectOf(parent);
    if (parent && parent->GetComponent<Canvas>()) area = Intersect(area, Screen::SafeArea());
    return area;
}
}  // namespace

Rect RectTransform::ScreenRect() const {
    if (coverScreen) return {0, 0, float(Screen::width), float(Screen::height)};
    const Rect parent = LayoutArea(gameObject->parent());
    // Sizes and offsets are in the parent's units: a scaled panel scales everything inside it.
    const Vector2 inh = UiScale(gameObject->parent());
    const Vector3 s = gameObject->localScale;
    const Vector2 offset{gameObject->localPosition.x * inh.x, gameObject->localPosition.y * inh.y};
    // Here size is the inset on each side, not a size: a parent 400 wide with size.x 10 leaves 380
    // at scale 1. The object's own scale affects only its children.
    if (stretch)
        return {parent.x + size.x * inh.x + offset.x, parent.y + size.y * inh.y + offset.y,
                parent.w - 2 * size.x * inh.x, parent.h - 2 * size.y * inh.y};
    const float x0 = parent.x + anchorMin.x * parent.w, x1 = parent.x + anchorMax.x * parent.w;
    const float y0 = parent.y + anchorMin.y * parent.h, y1 = parent.y + anchorMax.y * parent.h;
    const float w = (x1 - x0 + size.x * inh.x) * s.x, h = (y1 - y0 + size.y * inh.y) * s.y;
    // The pivot point is placed first and the rectangle laid around it, so scaling grows it about
    // the pivot. Anchors and pivot at 0.5 in a parent 400 wide, with size 100 and scale 2: w is
    // 200, px 200, left edge 100.
    const float px = x0 + pivot.x * (x1 - x0) + offset.x, py = y0 + pivot.y * (y1 - y0) + offset.y;
    return {px - pivot.x * w, py - pivot.y * h, w, h};
}

// Includes o itself, so ScreenRect passes the parent and applies its own scale separately. Null
// gives 1, 1.
Vector2 RectTransform::UiScale(const Object* o) {
    Vector2 k{1, 1};
    for (; o; o = o->parent()) {
        if (!o->GetComponent<RectTransform>()) continue;
        k.x *= o->localScale.x;
        k.y *= o->localScale.y;
    }
    return k;
}

float CanvasGroup::AlphaOf(const Object* o) {
    float alpha = 1;
    for (; o; o = o->parent())
        if (auto* group = o->GetComponent<CanvasGroup>(); group && group->enabled) alpha *= group->alpha;
    return alpha;
}

Rect RectTransform::ScreenRectOf(const Object* o) {
    for (; o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->ScreenRect();
    return {0, 0, float(Screen::width), float(Screen::height)};
}

namespace {
// Never destroyed: sliders of objects freed at exit still take themselves off it.
std::vector<Slider*>& LiveSliders() {
    static auto* sliders = new std::vector<Slider*>;
    return *sliders;
}
}  // namespace

// The renderer syncs every slider's fill each frame: it asks this list, not every object.
Slider::Slider() { LiveSliders().push_back(this); }
Slider::~Slider() { std::erase(LiveSliders(), this); }
const std::vector<Slider*>& Slider::All() { return LiveSliders(); }

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    // Compared after clamping: pushing a slider past its end when it is already there notifies no
    // one.
    if (value_ != old && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = std::clamp(v, minValue, maxValue); }

void Slider::FromPointer(float x) {
    Rect r = RectTransform::ScreenRectOf(gameObject);
    // A zero width reads as the minimum instead of dividing by zero. With x 100 and width 200, a
    // pointer at 150 gives 0.25, or 2.5 on a range of 0 to 10.
    float t = r.w > 0 ? (x - r.x) / r.w : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}
