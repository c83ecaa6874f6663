#include "platform/MenuFocus.h"
// Sections: the controls in reach, reading the keys, moving the focus, pressing, the ring.

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Focusable.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"

namespace {
constexpr float kRepeatAfter = 0.4f, kRepeatEvery = 0.14f;  // real seconds, a held direction
constexpr float kStickPush = 0.6f;                          // of the stick's reach: a direction
constexpr float kRingMargin = 10, kRingWidth = 6, kEdgeWidth = 3;
constexpr size_t kHistory = 8;
constexpr int kFocusPointer = -1;  // the pointer id a confirm presses with

Rect RectOf(const Object* o) { return MenuFocus::ScreenRectOf(o); }
float Area(const Rect& r) { return r.w * r.h; }

bool Preferred(const Object* o) {
    auto* f = o->GetComponent<Focusable>();
    return f && f->enabled && f->preferred;
}

// World places: shown, switched on, with a collider, and no screen control over them (a panel's
// shade, the top bar). One off the screen is still a place: the map brings it into view.
void CollectWorld(Engine& engine, std::vector<Object*>& out) {
    const Rect canvas{1, 1, float(Screen::width) - 2, float(Screen::height) - 2};
    for (const auto& owned : engine.objects()) {
        Object* o = owned.get();
        if (o->removed() || !o->activeInHierarchy() || o->GetComponent<RectTransform>()) continue;
        auto* f = o->GetComponent<Focusable>();
        if (!f || !f->enabled || !o->GetComponent<Collider2D>()) continue;
        const Vector2 c = MenuFocus::ScreenRectOf(o).Center();
        const Vector2 seen{std::clamp(c.x, canvas.x, canvas.x + canvas.w), std::clamp(c.y, canvas.y, canvas.y + canvas.h)};
        const Object* hit = engine.events().Pick(seen);
        if (hit && hit->GetComponent<RectTransform>()) continue;
        out.push_back(o);
    }
}

bool Listed(const std::vector<Object*>& list, const Object* o) {
    return o && std::find(list.begin(), list.end(), o) != list.end();
}

// The gap between two ranges, 0 when they overlap.
float Gap(float a0, float a1, float b0, float b1) { return std::max({0.0f, b0 - a1, a0 - b1}); }
}  // namespace

// ---------------------------------------------------------------- the controls in reach

Rect MenuFocus::ScreenRectOf(const Object* o) {
    if (o->GetComponent<RectTransform>() || !Camera::main) return RectTransform::ScreenRectOf(o);
    auto* collider = o->GetComponent<Collider2D>();
    if (!collider) return RectTransform::ScreenRectOf(o);
    const Vector3 p = o->position();
    const Vector2 half = collider->shape == Collider2D::Shape::Circle ? Vector2{collider->size.x / 2, collider->size.x / 2}
                                                                      : collider->size * 0.5f;
    const Vector3 a = Camera::main->WorldToScreenPoint({p.x + collider->offset.x - half.x, p.y + collider->offset.y + half.y, 0});
    const Vector3 b = Camera::main->WorldToScreenPoint({p.x + collider->offset.x + half.x, p.y + collider->offset.y - half.y, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

std::vector<Object*> MenuFocus::Reachable(Engine& engine) {
    const std::vector<Object*> order = engine.events().UiDrawOrder();
    std::vector<Object*> out;
    CollectWorld(engine, out);
    const Rect canvas{0, 0, float(Screen::width), float(Screen::height)};
    for (size_t i = 0; i < order.size(); ++i) {
        Object* o = order[i];
        if (o->removed() || !o->GetComponent<RectTransform>()) continue;
        auto* button = o->GetComponent<Button>();
        auto* slider = o->GetComponent<Slider>();
        if (!(button && button->interactable && button->enabled) && !(slider && slider->enabled)) continue;
        const Rect r = RectOf(o);
        if (r.w < 1 || r.h < 1 || !canvas.Contains(r.Center())) continue;
        if (EventSystem::Covered(order, i, r.Center())) continue;
        out.push_back(o);
    }
    return out;
}

// ---------------------------------------------------------------- reading the keys

MenuFocus::Move MenuFocus::ReadMove() {
    const Vector2 stick = Input::PadStick();
    Move move = Move::None;
    if (Input::GetKey(Key::Up) || Input::GetPadButton(PadButton::DpadUp) || stick.y < -kStickPush) move = Move::Up;
    if (Input::GetKey(Key::Down) || Input::GetPadButton(PadButton::DpadDown) || stick.y > kStickPush) move = Move::Down;
    if (Input::GetKey(Key::Left) || Input::GetPadButton(PadButton::DpadLeft) || stick.x < -kStickPush) move = Move::Left;
    if (Input::GetKey(Key::Right) || Input::GetPadButton(PadButton::DpadRight) || stick.x > kStickPush) move = Move::Right;
    return Repeats(move, move != Move::None) ? move : Move::None;
}

// A direction acts when it starts, then again while held, as a key's repeat does.
bool MenuFocus::Repeats(Move move, bool held) {
    if (!held) {
        held_ = Move::None;
        return false;
    }
    if (move != held_) {
        held_ = move;
        heldFor_ = 0;
        repeatAt_ = kRepeatAfter;
        return true;
    }
    heldFor_ += Time::unscaledDeltaTime;
    if (heldFor_ < repeatAt_) return false;
    repeatAt_ += kRepeatEvery;
    return true;
}

// ---------------------------------------------------------------- moving the focus

void MenuFocus::Awake() {
    Object* holder = CreateObject("FocusRing", gameObject);
    holder->AddComponent<Canvas>(ringOrder);
    holder->AddComponent<RectTransform>()->coverScreen = true;
    // A dark edge under a bright ring: it reads on light and dark buttons alike.
    for (int layer = 0; layer < 2; ++layer)
        for (int side = 0; side < 4; ++side) {
            Object* bar = CreateObject(layer == 0 ? "Edge" : "Ring", holder);
            bar->AddComponent<RectTransform>(Vector2{0, 0}, Vector2{0, 0}, Vector2{0, 0});
            bar->AddComponent<Image>("", layer == 0 ? edgeColor : ringColor)->raycastTarget = false;
        }
    holder->SetActive(false);
    ring_ = Ref<Object>(holder);
}

void MenuFocus::OnDestroy() { pressing_.reset(); }

bool MenuFocus::ringShown() const { return visible_ && ring_ && ring_->activeSelf(); }

void MenuFocus::Update() {
    Canvas* canvas = ring_ ? ring_->GetComponent<Canvas>() : nullptr;
    if (canvas) canvas->sortingOrder = ringOrder;
    if (active && !active()) {
        focus_.reset();
        history_.clear();
        pressing_.reset();
        ShowRing(false);
        return;
    }
    for (const PointerInput& e : Input::FramePointerEvents())
        if (e.action == PointerAction::Down) ShowRing(false);  // a finger or the mouse took over

    const std::vector<Object*> reachable = Reachable(Engine::Get());
    if (!Listed(reachable, focus_.get())) Refocus(reachable);
    const Move move = ReadMove();
    const bool confirm = Input::GetKeyDown(Key::Enter) || Input::GetKeyDown(Key::Space) || Input::GetPadButtonDown(PadButton::A);
    const bool release = Input::GetKeyUp(Key::Enter) || Input::GetKeyUp(Key::Space) || Input::GetPadButtonUp(PadButton::A);
    if ((move != Move::None || confirm) && !visible_) {
        ShowRing(true);  // the first key shows where the focus stands; the next one acts
    } else if (move != Move::None && focus_) {
        if (focus_->GetComponent<Slider>() && (move == Move::Left || move == Move::Right))
            Nudge(focus_.get(), move);
        else
            Go(move, reachable);
    } else if (confirm && focus_) {
        Press(true);
    }
    if (release && pressing_) Press(false);
    PlaceRing();
}

// The focus went out of reach (hidden, or under a panel that opened): back to where it stood
// before, if that is in reach again (the panel closed), else to the panel's main control.
void MenuFocus::Refocus(const std::vector<Object*>& reachable) {
    for (size_t i = history_.size(); i-- > 0;) {
        if (Listed(reachable, history_[i].get())) {
            Object* back = history_[i].get();
            history_.resize(i);
            FocusOn(back);
            return;
        }
    }
    if (focus_) history_.push_back(focus_);
    if (history_.size() > kHistory) history_.erase(history_.begin());
    focus_.reset();
    // The one marked preferred; else the biggest control, the one a panel is about; of equals,
    // the first in reading order.
    Object* best = nullptr;
    for (Object* o : reachable)
        if (Preferred(o)) {
            FocusOn(o);
            return;
        }
    for (Object* o : reachable) {
        if (!best) {
            best = o;
            continue;
        }
        const Rect a = RectOf(o), b = RectOf(best);
        if (Area(a) > Area(b) + 1 || (std::fabs(Area(a) - Area(b)) <= 1 && (a.y + 1 < b.y || (std::fabs(a.y - b.y) <= 1 && a.x < b.x))))
            best = o;
    }
    if (best) FocusOn(best);
}

// A place off the screen is brought into view, but only while the ring shows: a focus nobody
// sees moves nothing.
void MenuFocus::FocusOn(Object* o) {
    focus_ = Ref<Object>(o);
    if (!visible_) return;
    if (auto* f = o->GetComponent<Focusable>(); f && f->onFocus) f->onFocus();
}

// The nearest control that way, as phones pick it: one straight that way (overlapping the focused
// one across the way) wins over one that is not, unless that one lies wholly nearer; otherwise
// the nearest by thirteen times the square of the gap along the way plus the square of the
// offset across it.
namespace {
struct Candidate {
    Object* object;
    bool inLine;
    float gap;      // edge to edge along the way
    float farEdge;  // to its far edge along the way
    float across;   // centre to centre across the way
    float Weight() const { return 13 * gap * gap + across * across; }
};

bool Better(const Candidate& a, const Candidate& b) {
    if (a.inLine && !b.inLine) return a.gap < b.farEdge;
    if (!a.inLine && b.inLine) return !(b.gap < a.farEdge);
    return a.Weight() < b.Weight();
}
}  // namespace

void MenuFocus::Go(Move move, const std::vector<Object*>& reachable) {
    const Rect from = RectOf(focus_.get());
    const Vector2 c = from.Center();
    const bool vertical = move == Move::Up || move == Move::Down;
    std::optional<Candidate> best;
    for (Object* o : reachable) {
        if (o == focus_.get()) continue;
        const Rect r = RectOf(o);
        const Vector2 p = r.Center();
        // Distances along the way, growing that way: from the focused one's leading edge.
        float along = 0, near = 0, far = 0;
        switch (move) {
            case Move::Right: along = p.x - c.x, near = r.x - (from.x + from.w), far = r.x + r.w - (from.x + from.w); break;
            case Move::Left: along = c.x - p.x, near = from.x - (r.x + r.w), far = from.x - r.x; break;
            case Move::Down: along = p.y - c.y, near = r.y - (from.y + from.h), far = r.y + r.h - (from.y + from.h); break;
            default: along = c.y - p.y, near = from.y - (r.y + r.h), far = from.y - r.y; break;
        }
        if (along <= 1) continue;
        const bool inLine = vertical ? Gap(from.x, from.x + from.w, r.x, r.x + r.w) == 0
                                     : Gap(from.y, from.y + from.h, r.y, r.y + r.h) == 0;
        const Candidate candidate{o, inLine, std::max(0.0f, near), far, vertical ? p.x - c.x : p.y - c.y};
        if (!best || Better(candidate, *best)) best = candidate;
    }
    if (best) FocusOn(best->object);
}

void MenuFocus::Nudge(Object* o, Move move) {
    auto* slider = o->GetComponent<Slider>();
    const float step = (slider->maxValue - slider->minValue) / 10;
    slider->SetValue(slider->value() + (move == Move::Right ? step : -step));
}

// ---------------------------------------------------------------- pressing

// As a finger would: down on the control, then up and a click if it is still shown. A slider
// is moved by left and right, never set by a press at its middle.
void MenuFocus::Press(bool down) {
    Object* o = down ? focus_.get() : pressing_.get();
    if (!o || o->GetComponent<Slider>()) return;
    const Vector2 c = RectOf(o).Center();
    const PointerEvent ev{c.x, c.y, c.x, c.y, 0, 0, kFocusPointer};
    std::vector<PointerHandler*> handlers;
    for (const auto& component : o->components())
        if (auto* h = dynamic_cast<PointerHandler*>(component.get())) handlers.push_back(h);
    if (down) {
        pressing_ = Ref<Object>(o);
        for (PointerHandler* h : handlers) h->OnPointerDown(ev);
        return;
    }
    pressing_.reset();
    for (PointerHandler* h : handlers) h->OnPointerUp(ev);
    // A handler may have hidden or removed it (a button that closes its panel): click only a
    // control still standing.
    if (!o->removed() && o->activeInHierarchy())
        for (PointerHandler* h : handlers) h->OnPointerClick(ev);
}

// ---------------------------------------------------------------- the ring

void MenuFocus::ShowRing(bool shown) {
    const bool came = shown && !visible_;
    visible_ = shown;
    if (!shown && pressing_) Press(false);
    if (came && focus_) FocusOn(focus_.get());
}

void MenuFocus::PlaceRing() {
    Object* holder = ring_.get();
    if (!holder) return;
    const bool show = visible_ && focus_;
    holder->SetActive(show);
    if (!show) return;
    const Rect f = RectOf(focus_.get());
    const Rect ring{f.x - kRingMargin, f.y - kRingMargin, f.w + 2 * kRingMargin, f.h + 2 * kRingMargin};
    const auto& bars = holder->children();
    for (size_t i = 0; i < bars.size() && i < 8; ++i) {
        const bool edge = i < 4;
        const float t = edge ? kRingWidth + 2 * kEdgeWidth : kRingWidth;
        const Rect r = edge ? Rect{ring.x - kEdgeWidth, ring.y - kEdgeWidth, ring.w + 2 * kEdgeWidth, ring.h + 2 * kEdgeWidth} : ring;
        Rect bar;
        switch (i % 4) {
            case 0: bar = {r.x, r.y, r.w, t}; break;            // top
            case 1: bar = {r.x, r.y + r.h - t, r.w, t}; break;  // bottom
            case 2: bar = {r.x, r.y, t, r.h}; break;            // left
            default: bar = {r.x + r.w - t, r.y, t, r.h}; break; // right
        }
        auto* rt = bars[i]->GetComponent<RectTransform>();
        rt->size = {bar.w, bar.h};
        bars[i]->localPosition = {bar.x, bar.y, 0};
    }
}
