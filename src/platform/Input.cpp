#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/Time.h"

namespace {
struct State {
    std::vector<PointerInput> queued, frame;
    std::vector<std::pair<Key, bool>> queuedKeys;
    std::vector<PointerState> pointers;
    int primary = kMousePointer;
    bool primaryHeld = false, primaryDown = false, primaryUp = false;
    Vector2 primaryAt;
    std::array<bool, size_t(Key::Count)> keys{}, keysDown{}, keysUp{};
    double lastActive = -HUGE_VAL;  // real time of the last frame someone played in
};
State& S() {
    static State s;
    return s;
}

PointerState* Find(State& s, int id) {
    for (auto& p : s.pointers)
        if (p.id == id) return &p;
    return nullptr;
}

void Apply(State& s, const PointerInput& e) {
    PointerState* p = Find(s, e.pointerId);
    if (!p) {
        s.pointers.push_back({e.pointerId, e.position});
        p = &s.pointers.back();
    }
    p->position = e.position;
    if (e.action == PointerAction::Down && !p->held) {
        p->held = p->down = true;
        if (!s.primaryHeld) {
            s.primary = e.pointerId;
            s.primaryHeld = s.primaryDown = true;
        }
    }
    if (e.action == PointerAction::Up && p->held) {
        p->held = false;
        p->up = true;
        if (s.primaryHeld && s.primary == e.pointerId) {
            s.primaryHeld = false;
            s.primaryUp = true;
        }
    }
    if (e.pointerId == s.primary) s.primaryAt = e.position;
}
}  // namespace

bool Input::GetMouseButtonDown(int) { return S().primaryDown; }
bool Input::GetMouseButton(int) { return S().primaryHeld; }
bool Input::GetMouseButtonUp(int) { return S().primaryUp; }
Vector3 Input::mousePosition() { return {S().primaryAt.x, S().primaryAt.y, 0}; }
int Input::primaryPointer() { return S().primary; }
const std::vector<PointerState>& Input::pointers() { return S().pointers; }
int Input::touchCount() {
    const auto& ps = S().pointers;
    return int(std::count_if(ps.begin(), ps.end(), [](const PointerState& p) { return p.held; }));
}
bool Input::Busy() {
    const State& s = S();
    if (touchCount() > 0 || !s.queuedKeys.empty()) return true;
    if (std::any_of(s.keys.begin(), s.keys.end(), [](bool held) { return held; })) return true;
    return std::any_of(s.queued.begin(), s.queued.end(), [](const PointerInput& e) { return e.action != PointerAction::Move; });
}

bool Input::GetKey(Key k) { return S().keys[size_t(k)]; }
bool Input::GetKeyDown(Key k) { return S().keysDown[size_t(k)]; }
bool Input::GetKeyUp(Key k) { return S().keysUp[size_t(k)]; }

void Input::QueuePointer(PointerAction action, Vector2 position, int pointerId) {
    S().queued.push_back({action, position, pointerId});
}
void Input::QueueKey(Key k, bool down) { S().queuedKeys.emplace_back(k, down); }

void Input::BeginFrame() {
    State& s = S();
    s.frame.swap(s.queued);
    s.queued.clear();
    s.primaryDown = s.primaryUp = false;
    // A pointer lifted last frame is gone; the mouse stays listed while it hovers.
    std::erase_if(s.pointers, [](const PointerState& p) { return !p.held && p.id != kMousePointer; });
    for (auto& p : s.pointers) p.down = p.up = false;
    for (const auto& e : s.frame) Apply(s, e);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    for (auto [k, isDown] : s.queuedKeys) {
        bool& held = s.keys[size_t(k)];
        if (isDown && !held) s.keysDown[size_t(k)] = true;
        if (!isDown && held) s.keysUp[size_t(k)] = true;
        held = isDown;
    }
    s.queuedKeys.clear();
    auto any = [](const auto& keys) { return std::any_of(keys.begin(), keys.end(), [](bool k) { return k; }); };
    const bool pressed = std::any_of(s.frame.begin(), s.frame.end(), [](const PointerInput& e) { return e.action != PointerAction::Move; });
    if (pressed || touchCount() > 0 || any(s.keys) || any(s.keysUp)) s.lastActive = Time::unscaledTime;
}

double Input::IdleSeconds() {
    const double idle = Time::unscaledTime - S().lastActive;
    return idle >= 0 ? idle : HUGE_VAL;  // the time was started again since: nobody played in this one
}

const std::vector<PointerInput>& Input::FramePointerEvents() { return S().frame; }

void Input::Reset() { S() = State{}; }
