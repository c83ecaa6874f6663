#include "platform/Input.h"

#include <array>
#include <utility>

namespace {
struct State {
    std::vector<PointerInput> queued, frame;
    std::vector<std::pair<Key, bool>> queuedKeys;
    bool held = false, down = false, up = false;
    Vector2 position;
    std::array<bool, size_t(Key::Count)> keys{}, keysDown{}, keysUp{};
};
State& S() {
    static State s;
    return s;
}
}  // namespace

bool Input::GetMouseButtonDown(int) { return S().down; }
bool Input::GetMouseButton(int) { return S().held; }
bool Input::GetMouseButtonUp(int) { return S().up; }
Vector3 Input::mousePosition() { return {S().position.x, S().position.y, 0}; }
bool Input::GetKey(Key k) { return S().keys[size_t(k)]; }
bool Input::GetKeyDown(Key k) { return S().keysDown[size_t(k)]; }
bool Input::GetKeyUp(Key k) { return S().keysUp[size_t(k)]; }

void Input::QueuePointer(PointerAction action, Vector2 position) { S().queued.push_back({action, position}); }
void Input::QueueKey(Key k, bool down) { S().queuedKeys.emplace_back(k, down); }

void Input::BeginFrame() {
    State& s = S();
    s.frame.swap(s.queued);
    s.queued.clear();
    s.down = s.up = false;
    for (const auto& e : s.frame) {
        s.position = e.position;
        if (e.action == PointerAction::Down && !s.held) { s.down = true; s.held = true; }
        if (e.action == PointerAction::Up && s.held) { s.up = true; s.held = false; }
    }
    s.keysDown.fill(false);
    s.keysUp.fill(false);
    for (auto [k, isDown] : s.queuedKeys) {
        bool& held = s.keys[size_t(k)];
        if (isDown && !held) s.keysDown[size_t(k)] = true;
        if (!isDown && held) s.keysUp[size_t(k)] = true;
        held = isDown;
    }
    s.queuedKeys.clear();
}

const std::vector<PointerInput>& Input::FramePointerEvents() { return S().frame; }

void Input::Reset() { S() = State{}; }
