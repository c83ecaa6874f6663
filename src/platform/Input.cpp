/*
 * Collects raw pointer, key and controller events and turns them into the state that scripts poll.
 * The Queue calls only append to one shared State; BeginFrame empties the queues into held flags
 * and one-frame down and up flags, and the getters read those. It must run once per frame before
 * the polling: another call would clear the down and up flags before anyone saw them.
 */
#include "platform/Input.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "platform/Time.h"

namespace {
constexpr size_t kPadButtons = size_t(PadButton::Count);
constexpr float kStickDeadZone = 0.25f;
// A trigger reads as a press past half way and lets go below a third, so a trigger resting
// near the middle does not flicker.
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.3f;

// One record type for all three kinds, so a single queue keeps the order in which connections,
// buttons and axes arrived.
struct PadEvent {
    enum class Kind { Device, Button, Axis } kind;
    int pad;
    int index;    // the button or axis; for a device, 1 connected and 0 gone
    float value;  // a button's 1 or 0, an axis's reading
};

// One controller's own state, kept apart so that MergePads can tell whether another still holds a
// button. The axes are in PadAxis order, and the triggers also appear in held.
struct Pad {
    int id = 0;
    std::array<bool, kPadButtons> held{};
    float axes[4] = {};
};

// Everything input remembers. The queued lists fill between frames; the rest, apart from what
// Reset replaces, changes in BeginFrame.
struct State {
    std::vector<PointerInput> queued, frame;
    std::vector<std::pair<Key, bool>> queuedKeys;
    std::vector<PointerState> pointers;
    int primary = kMousePointer;
    bool primaryHeld = false, primaryDown = false, primaryUp = false;
    Vector2 primaryAt;
    std::array<bool, size_t(Key::Count)> keys{}, keysDown{}, keysUp{};
    std::vector<PadEvent> queuedPad;
    std::vector<Pad> pads;
    std::array<bool, kPadButtons> padHeld{}, padDown{}, padUp{};
    bool padCame = false, padWent = false;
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

// A pointer is listed at its first event, even a move, so a hovering mouse appears. A Down while
// held or an Up while not held changes only the position. If finger 1 is primary and lifts while
// finger 2 stays down, finger 2 does not take over; the next pointer to go down becomes primary.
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
    // Comes after the primary may have changed, so the press that makes a pointer primary also
    // sets the polled position.
    if (e.pointerId == s.primary) s.primaryAt = e.position;
}

Pad* FindPad(State& s, int id) {
    for (auto& p : s.pads)
        if (p.id == id) return &p;
    return nullptr;
}

// Every controller counts: a button is held while any of them holds it. A press and release in
// one frame both show, as keys do.
void MergePads(State& s) {
    for (size_t b = 0; b < kPadButtons; ++b) {
        bool held = false;
        for (const Pad& p : s.pads) held = held || p.held[b];
        // Compared with the merged state, not with one controller: if two hold A and one lets go,
        // neither flag is set. The flags are only ever set here; BeginFrame clears them.
        if (held && !s.padHeld[b]) s.padDown[b] = true;
        if (!held && s.padHeld[b]) s.padUp[b] = true;
        s.padHeld[b] = held;
    }
}

// Between the two thresholds the old state stays: readings of 0.5, 0.35 and 0.29 give held, still
// held, released.
void SetTrigger(Pad& pad, PadButton b, float value) {
    bool& held = pad.held[size_t(b)];
    if (!held && value >= kTriggerDown) held = true;
    if (held && value < kTriggerUp) held = false;
}

// Button and axis events of a controller that has not been announced by a Device event are
// dropped, and a repeated connect changes nothing.
void ApplyPad(State& s, const PadEvent& e) {
    Pad* pad = FindPad(s, e.pad);
    switch (e.kind) {
        case PadEvent::Kind::Device:
            if (e.index == 1 && !pad) {
                s.pads.push_back({e.pad});
                s.padCame = true;
            } else if (e.index == 0 && pad) {
                // With its record gone, the merge below reports its buttons as released, unless
                // another controller holds them.
                std::erase_if(s.pads, [&](const Pad& p) { return p.id == e.pad; });
                s.padWent = true;
            }
            break;
        case PadEvent::Kind::Button:
            if (pad && e.index >= 0 && size_t(e.index) < kPadButtons) pad->held[size_t(e.index)] = e.value > 0;
            break;
        case PadEvent::Kind::Axis:
            if (!pad || e.index < 0 || e.index > 3) break;
            pad->axes[e.index] = std::clamp(e.value, -1.0f, 1.0f);
            if (PadAxis(e.index) == PadAxis::LeftTrigger) SetTrigger(*pad, PadButton::LeftTrigger, e.value);
            if (PadAxis(e.index) == PadAxis::RightTrigger) SetTrigger(*pad, PadButton::RightTrigger, e.value);
            break;
    }
    // Merged after each event, not once per frame: a press and release in the same batch would
    // otherwise cancel out unseen.
    MergePads(s);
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
// Looks at the queues as well as the latched state, so a tap that no BeginFrame has taken yet
// already counts. Queued moves and stick readings do not.
bool Input::Busy() {
    const State& s = S();
    if (touchCount() > 0 || !s.queuedKeys.empty()) return true;
    if (PadStick().Length() > 0 || std::any_of(s.padHeld.begin(), s.padHeld.end(), [](bool held) { return held; })) return true;
    if (std::any_of(s.queuedPad.begin(), s.queuedPad.end(), [](const PadEvent& e) { return e.kind == PadEvent::Kind::Button; }))
        return true;
    if (std::any_of(s.keys.begin(), s.keys.end(), [](bool held) { return held; })) return true;
    return std::any_of(s.queued.begin(), s.queued.end(), [](const PointerInput& e) { return e.action != PointerAction::Move; });
}

bool Input::GetKey(Key k) { return S().keys[size_t(k)]; }
bool Input::GetKeyDown(Key k) { return S().keysDown[size_t(k)]; }
bool Input::GetKeyUp(Key k) { return S().keysUp[size_t(k)]; }

bool Input::GetPadButton(PadButton b) { return S().padHeld[size_t(b)]; }
bool Input::GetPadButtonDown(PadButton b) { return S().padDown[size_t(b)]; }
bool Input::GetPadButtonUp(PadButton b) { return S().padUp[size_t(b)]; }
int Input::PadsConnected() { return int(S().pads.size()); }
bool Input::PadConnectedNow() { return S().padCame; }
bool Input::PadDisconnectedNow() { return S().padWent; }

// The stick pushed furthest, its dead zone cut out and the rest stretched back to 0..1.
Vector2 Input::PadStick() {
    Vector2 best;
    for (const Pad& p : S().pads) {
        const Vector2 v{p.axes[int(PadAxis::LeftX)], p.axes[int(PadAxis::LeftY)]};
        if (v.Length() > best.Length()) best = v;
    }
    const float length = best.Length();
    if (length <= kStickDeadZone) return {};
    // Rescales the length and keeps the direction: a push of 0.625 gives (0.625 - 0.25) / 0.75 =
    // 0.5. A diagonal (1,1), about 1.41 long, is capped to length 1.
    const float k = std::min(1.0f, (length - kStickDeadZone) / (1 - kStickDeadZone)) / length;
    return best * k;
}

void Input::QueuePadDevice(int pad, bool connected) {
    S().queuedPad.push_back({PadEvent::Kind::Device, pad, connected ? 1 : 0, 0});
}
void Input::QueuePadButton(int pad, PadButton b, bool down) {
    S().queuedPad.push_back({PadEvent::Kind::Button, pad, int(b), down ? 1.0f : 0.0f});
}
void Input::QueuePadAxis(int pad, PadAxis axis, float value) {
    S().queuedPad.push_back({PadEvent::Kind::Axis, pad, int(axis), value});
}

void Input::QueuePointer(PointerAction action, Vector2 position, int pointerId) {
    S().queued.push_back({action, position, pointerId});
}
void Input::QueueKey(Key k, bool down) { S().queuedKeys.emplace_back(k, down); }

void Input::BeginFrame() {
    State& s = S();
    // The swap makes the queued events this frame's, and the clear drops last frame's while
    // keeping the storage for reuse.
    s.frame.swap(s.queued);
    s.queued.clear();
    s.primaryDown = s.primaryUp = false;
    // A pointer lifted last frame is gone; the mouse stays listed while it hovers.
    std::erase_if(s.pointers, [](const PointerState& p) { return !p.held && p.id != kMousePointer; });
    for (auto& p : s.pointers) p.down = p.up = false;
    // Applied after lifted pointers were dropped and flags cleared, so a pointer that lifts now
    // stays listed with up set until the next frame.
    for (const auto& e : s.frame) Apply(s, e);
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    for (auto [k, isDown] : s.queuedKeys) {
        bool& held = s.keys[size_t(k)];
        // Checked against the held state, so a repeated down from a key kept pressed gives no
        // second keysDown.
        if (isDown && !held) s.keysDown[size_t(k)] = true;
        if (!isDown && held) s.keysUp[size_t(k)] = true;
        held = isDown;
    }
    s.queuedKeys.clear();
    s.padDown.fill(false);
    s.padUp.fill(false);
    s.padCame = s.padWent = false;
    for (const PadEvent& e : s.queuedPad) ApplyPad(s, e);
    s.queuedPad.clear();
    auto any = [](const auto& keys) { return std::any_of(keys.begin(), keys.end(), [](bool k) { return k; }); };
    const bool pressed = std::any_of(s.frame.begin(), s.frame.end(), [](const PointerInput& e) { return e.action != PointerAction::Move; });
    const bool padUsed = any(s.padHeld) || any(s.padUp) || Input::PadStick().Length() > 0;
    // A tap that begins and ends within one frame leaves nothing held, so the events and the up
    // flags are tested too.
    if (pressed || touchCount() > 0 || any(s.keys) || any(s.keysUp) || padUsed) s.lastActive = Time::unscaledTime;
}

double Input::IdleSeconds() {
    // Before any activity lastActive is minus infinity, which makes the idle time infinite.
    const double idle = Time::unscaledTime - S().lastActive;
    return idle >= 0 ? idle : HUGE_VAL;  // the time was started again since: nobody played in this one
}

const std::vector<PointerInput>& Input::FramePointerEvents() { return S().frame; }

// Forgets connected controllers and queued events as well; a controller must be queued as
// connected again before its buttons count.
void Input::Reset() { S() = State{}; }
