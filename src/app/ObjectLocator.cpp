/*
 * Looks objects up by name through the engine and turns one into a rectangle in canvas pixels.
 * ScreenRect asks IsUi which way to measure: by the RectTransform inside a canvas, otherwise from
 * the sprite's size, scale and the main camera.
 */
#include "app/ObjectLocator.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"

std::vector<Object*> ObjectLocator::All(const std::string& name) { return Engine::Get().FindAll(name, true); }

Object* ObjectLocator::FirstShown(const std::string& name) { return Engine::Get().Find(name); }

Object* ObjectLocator::ShownWithin(const std::string& ancestor, const std::string& name) {
    for (Object* o : Engine::Get().FindAll(name, false))
        for (const Object* p = o->parent(); p; p = p->parent())
            if (p->name == ancestor) return o;
    return nullptr;
}

// The walk starts at the object itself, so a canvas counts as UI too; null gives false.
bool ObjectLocator::IsUi(const Object* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<Canvas>()) return true;
    return false;
}

std::optional<Rect> ObjectLocator::ScreenRect(const Object* o) {
    Rect r;
    if (IsUi(o)) {
        r = RectTransform::ScreenRectOf(o);
    } else if (auto* s = o->GetComponent<SpriteRenderer>(); s && Camera::main) {
        Vector3 at = Camera::main->WorldToScreenPoint(o->position());
        Vector3 scale = o->lossyScale();
        float ppu = Camera::main->PixelsPerUnit();
        // A mirrored sprite has a negative scale, hence fabs: size 2 at scale -1.5 and 100 pixels
        // per unit is 300 wide.
        float w = s->size.x * ppu * std::fabs(scale.x), h = s->size.y * ppu * std::fabs(scale.y);
        r = {at.x - w / 2, at.y - h / 2, w, h};
    } else {
        return std::nullopt;
    }
    if (r.w < 0) {
        r.x += r.w;
        r.w = -r.w;
    }
    if (r.h < 0) {
        r.y += r.h;
        r.h = -r.h;
    }
    // A rectangle that merely touches the canvas edge counts as off.
    bool off = r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= Screen::width || r.y >= Screen::height;
    if (off) return std::nullopt;
    return r;
}
