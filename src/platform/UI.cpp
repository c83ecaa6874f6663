#include <algorithm>

#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

Rect RectTransform::ScreenRect() const {
    Rect parent = ScreenRectOf(gameObject->parent());
    const Vector3 s = gameObject->localScale;
    if (stretch)
        return {parent.x + size.x + gameObject->localPosition.x, parent.y + size.y + gameObject->localPosition.y,
                parent.w - 2 * size.x, parent.h - 2 * size.y};
    float w = size.x * s.x, h = size.y * s.y;
    float ax = parent.x + anchor.x * parent.w + gameObject->localPosition.x;
    float ay = parent.y + anchor.y * parent.h + gameObject->localPosition.y;
    return {ax - pivot.x * w, ay - pivot.y * h, w, h};
}

Rect RectTransform::ScreenRectOf(const Object* o) {
    for (; o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt->ScreenRect();
    return {0, 0, float(Screen::width), float(Screen::height)};
}

void Slider::SetValue(float v) {
    float old = value_;
    SetValueWithoutNotify(v);
    if (value_ != old && onValueChanged) onValueChanged(value_);
}

void Slider::SetValueWithoutNotify(float v) { value_ = std::clamp(v, minValue, maxValue); }

void Slider::FromPointer(float x) {
    Rect r = RectTransform::ScreenRectOf(gameObject);
    float t = r.w > 0 ? (x - r.x) / r.w : 0;
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}
