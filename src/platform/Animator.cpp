/*
 * Steps a state machine. Each Advance takes at most one transition, moves the clock, fires the
 * events it passed, shows the state, and goes on to the next state when a non-looping one has
 * ended. Every change of state goes through Enter, which restarts the clock. An event's call may
 * itself switch the state, so the code checks after firing that it still stands in the state it
 * began with.
 */
#include "platform/Animator.h"

#include "platform/Object.h"
#include "platform/Time.h"

// ---------------------------------------------------------------- controller

AnimState& AnimatorController::AddState(const std::string& name, float length, bool loop, const std::string& next) {
    if (entry.empty()) entry = name;
    states_.push_back(AnimState{name, length, loop, next, {}, {}});
    // The reference points into a vector, so another AddState may invalidate it; finish setting up
    // this state first.
    return states_.back();
}

AnimatorController& AnimatorController::OnTrigger(const std::string& from, const std::string& trigger,
                                                  const std::string& to) {
    transitions_.push_back({from, to, trigger, "", true});
    return *this;
}

AnimatorController& AnimatorController::OnBool(const std::string& from, const std::string& name, bool value,
                                               const std::string& to) {
    transitions_.push_back({from, to, "", name, value});
    return *this;
}

AnimatorController& AnimatorController::Event(const std::string& state, float time, std::function<void(Object&)> call) {
    for (auto& s : states_)
        if (s.name == state) s.events.push_back({time, std::move(call)});
    return *this;
}

const AnimState* AnimatorController::FindState(const std::string& name) const {
    for (const auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

// ---------------------------------------------------------------- animator

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

void Animator::Start() {
    if (!current_ && controller) Enter(controller->FindState(controller->entry));
}

void Animator::Play(const std::string& state) {
    if (controller) Enter(controller->FindState(state));
}

void Animator::Enter(const AnimState* s) {
    // A null state, from an unknown name, leaves nothing current, and the next Advance starts over
    // from the entry state.
    current_ = s;
    state_ = s ? s->name : std::string();
    time_ = 0;
    fresh_ = true;
    if (s && s->show) s->show(*gameObject, 0);
}

void Animator::TakeTransitions() {
    // Tried in the order they were added, and the first match wins. A trigger is used up only by
    // the transition it fires, so one set too early waits for a state that accepts it. A boolean
    // transition into the current state is skipped, or it would restart that state on every frame.
    for (const auto& t : controller->transitions()) {
        if (!t.from.empty() && t.from != state_) continue;
        if (!t.trigger.empty()) {
            if (!triggers_.count(t.trigger)) continue;
            triggers_.erase(t.trigger);
        } else if (t.to == state_ || GetBool(t.boolName) != t.boolValue) {
            continue;
        }
        Enter(controller->FindState(t.to));
        return;
    }
}

void Animator::FireEvents(const AnimState& s, float from, float to) {
    for (const auto& e : s.events) {
        // The start of the span is excluded and its end included, so an event exactly on a step's
        // edge fires once. Time 0 would never pass that test, hence the fresh_ case.
        bool hit = (fresh_ && e.time <= 0) || (e.time > from && e.time <= to);
        if (hit && e.call && !gameObject->removed()) e.call(*gameObject);
        if (current_ != &s) return;  // an event switched the state
    }
}

void Animator::Advance() {
    if (!controller) return;
    if (!current_) Enter(controller->FindState(controller->entry));
    TakeTransitions();
    if (!current_) return;
    const AnimState& s = *current_;
    float dt = controller->unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    float from = time_;
    time_ += dt;
    // With length 1, a step of 0.5 from 0.75 reaches 1.25: events up to 1 fire first, then the
    // clock drops to 0.25 and those from 0 to 0.25 fire below.
    if (s.loop && s.length > 0 && time_ > s.length) {
        FireEvents(s, from, s.length);
        fresh_ = true;  // time-0 events fire again on the next pass
        time_ -= s.length;
        from = 0;
        if (current_ != &s) return;
    }
    FireEvents(s, from, time_);
    fresh_ = false;
    if (current_ != &s) return;
    if (s.show) s.show(*gameObject, s.length > 0 ? std::min(time_ / s.length, 1.0f) : 1.0f);
    if (!s.loop && time_ >= s.length && !s.next.empty()) Enter(controller->FindState(s.next));
}
