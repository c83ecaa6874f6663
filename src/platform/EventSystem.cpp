/*
 * Turns the frame's pointer events into calls on the handlers of scene objects. Process passes
 * each event to Down, Move or Up; Down picks an object, climbs to the nearest ancestor with a
 * handler and records it in presses_. Move and Up look that record up by pointer id instead of
 * picking again, so drags and the release follow the press wherever the pointer goes. Picking
 * reads the UI draw order from its end, then tries the world.
 */
#include "platform/EventSystem.h"

#include <algorithm>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"

namespace {
// Parents go in before their children, so a later entry draws over an earlier one. A hidden or
// removed object ends the walk there, which leaves out its whole subtree.
void CollectShown(Object* o, std::vector<Object*>& out) {
    if (!o->activeSelf() || o->removed()) return;
    out.push_back(o);
    for (Object* c : o->children()) CollectShown(c, out);
}

// The nearest object from o upward whose components handle the pointer.
Object* HandlerOwner(Object* o) {
    for (; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<PointerHandler*>(c.get())) return o;
    return nullptr;
}

template <class F>
void ForHandlers(Object* o, F f) {
    if (!o) return;
    // Indexed, with the size read again on each pass: a handler may add components to its own
    // object, and that would invalidate an iterator.
    for (size_t i = 0; i < o->components().size(); ++i)
        if (auto* h = dynamic_cast<PointerHandler*>(o->components()[i].get())) f(*h);
}
}  // namespace

namespace {
// An object counts as within itself.
bool Within(const Object* o, const Object* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

bool InsideButton(const Object* o) {
    for (; o; o = o->parent())
        if (o->GetComponent<Button>()) return true;
    return false;
}
}  // namespace

// order[at] is read unchecked, so at must be a valid index into a list in draw order, such as
// UiDrawOrder gives.
bool EventSystem::Covered(const std::vector<Object*>& order, size_t at, Vector2 point) {
    const Object* button = order[at];
    for (size_t j = at + 1; j < order.size(); ++j) {
        const Object* o = order[j];
        if (Within(o, button) || Within(button, o) || InsideButton(o)) continue;
        auto* g = o->GetComponent<Image>();
        if (g && g->raycastTarget && o->GetComponent<RectTransform>() && RectTransform::ScreenRectOf(o).Contains(point))
            return true;
    }
    return false;
}

std::vector<Object*> EventSystem::UiDrawOrder() const {
    std::vector<Canvas*> canvases;
    // CollectShown looks only downward from the canvas, so hidden ancestors above it have to be
    // ruled out here.
    for (const auto& o : engine_.objects())
        if (!o->removed() && o->activeInHierarchy())
            if (auto* c = o->GetComponent<Canvas>()) canvases.push_back(c);
    // Stable, so canvases with equal sortingOrder keep the engine's object order and do not swap
    // places between calls.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Object*> out;
    for (Canvas* c : canvases) CollectShown(c->gameObject, out);
    return out;
}

Object* EventSystem::PickUi(Vector2 p) const {
    auto order = UiDrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Object* o = *it;
        bool target = false;
        for (const auto& c : o->components()) {
            // A raycast graphic is a hit even with no handler on it. Pick then stops at it, which
            // is how a plain panel keeps a press from the world behind.
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget) target = true;
            if (dynamic_cast<PointerHandler*>(c.get())) target = true;
        }
        if (target && o->GetComponent<RectTransform>() && RectTransform::ScreenRectOf(o).Contains(p)) return o;
    }
    return nullptr;
}

Object* EventSystem::PickWorld(Vector2 p) const {
    if (!Camera::main) return nullptr;
    Vector3 w = Camera::main->ScreenToWorldPoint({p.x, p.y, 0});
    Collider2D* c = engine_.physics().OverlapPoint({w.x, w.y});
    return c ? c->gameObject : nullptr;
}

Object* EventSystem::Pick(Vector2 p) const {
    if (Object* ui = PickUi(p)) return ui;
    return PickWorld(p);
}

Object* EventSystem::pressed(int pointerId) const {
    for (const auto& p : presses_)
        if (p.pointerId == pointerId) return p.object.get();
    return nullptr;
}

std::vector<int> EventSystem::HeldPointers() const {
    std::vector<int> ids;
    for (const auto& p : presses_)
        if (p.object.get()) ids.push_back(p.pointerId);
    return ids;
}

// The result points into presses_ and is good only until that vector grows or is erased from.
EventSystem::Press* EventSystem::PressOf(int pointerId) {
    for (auto& p : presses_)
        if (p.pointerId == pointerId) return &p;
    return nullptr;
}

bool EventSystem::HeldByAnother(const Object* o, int pointerId) const {
    for (const auto& p : presses_)
        if (p.pointerId != pointerId && p.object.get() == o) return true;
    return false;
}

void EventSystem::Process() {
    for (const auto& e : Input::FramePointerEvents()) {
        if (e.action == PointerAction::Down) Down(e.position, e.pointerId);
        if (e.action == PointerAction::Move) Move(e.position, e.pointerId);
        if (e.action == PointerAction::Up) Up(e.position, e.pointerId);
    }
    // Done after the loop, not in Up: released presses and presses that hit nothing stay as empty
    // entries until every event is handled.
    std::erase_if(presses_, [](const Press& p) { return !p.object.get(); });
}

void EventSystem::Down(Vector2 p, int id) {
    Object* hit = Pick(p);
    Object* owner = hit ? HandlerOwner(hit) : nullptr;
    if (owner && HeldByAnother(owner, id)) owner = nullptr;  // a second finger on a held pad does nothing
    Press* press = PressOf(id);
    if (!press) {
        presses_.push_back({id, {}, p, p});
        press = &presses_.back();
    }
    // Recorded before the handlers run, so pressed() already gives the owner inside OnPointerDown.
    // A press that hit nothing stores null, replacing whatever this pointer held before.
    press->object = Ref<Object>(owner);
    press->pressAt = press->last = p;
    PointerEvent ev{p.x, p.y, p.x, p.y, 0, 0, id};
    ForHandlers(owner, [&](PointerHandler& h) { h.OnPointerDown(ev); });
}

void EventSystem::Move(Vector2 p, int id) {
    Press* press = PressOf(id);
    Object* owner = press ? press->object.get() : nullptr;
    if (!owner) return;
    PointerEvent ev{p.x, p.y, press->pressAt.x, press->pressAt.y, p.x - press->last.x, p.y - press->last.y, id};
    // The delta is measured from the previous event, the press point stays fixed: pressed at
    // (100,50), moved to (110,55), then (112,55), the second drag carries delta (2,0). Updated
    // even while the owner is hidden, so a drag after it shows again does not jump.
    press->last = p;
    if (owner->activeInHierarchy()) ForHandlers(owner, [&](PointerHandler& h) { h.OnDrag(ev); });
}

void EventSystem::Up(Vector2 p, int id) {
    Press* press = PressOf(id);
    Object* owner = press ? press->object.get() : nullptr;
    if (!owner) return;
    PointerEvent ev{p.x, p.y, press->pressAt.x, press->pressAt.y, p.x - press->last.x, p.y - press->last.y, id};
    press->object.reset();  // handlers below may start new presses: the vector may grow
    // Unlike a drag, the release is delivered to a hidden owner too, so a hold that began with
    // OnPointerDown gets its end.
    ForHandlers(owner, [&](PointerHandler& h) { h.OnPointerUp(ev); });
    // A click is a release over the object that took the press, while it is still shown.
    Object* under = Pick(p);
    if (owner->activeInHierarchy() && under && HandlerOwner(under) == owner)
        ForHandlers(owner, [&](PointerHandler& h) { h.OnPointerClick(ev); });
}
