#pragma once
// An animation state machine authored by the content: states with a length, a loop flag, events
// at set times and what the state shows; transitions on triggers and booleans. One controller
// is shared by every instance of a template, so events receive the animated object.
#include <functional>
#include <string>
#include <vector>

class Object;

struct AnimEvent {
    float time = 0;
    std::function<void(Object& self)> call;
};

struct AnimState {
    std::string name;
    float length = 1;
    bool loop = false;
    std::string next;  // entered when a non-looping state ends; empty stays on the last frame
    std::vector<AnimEvent> events;
    std::function<void(Object& self, float t)> show;  // t in [0, 1] through the state: sprite, tweens
};

struct AnimTransition {
    std::string from;      // empty: from any state
    std::string to;
    std::string trigger;   // fires on this trigger, or
    std::string boolName;  // while this boolean has boolValue
    bool boolValue = true;
};

class AnimatorController {
public:
    bool unscaledTime = false;  // runs on real time (the pause panel)
    std::string entry;          // first state

    AnimState& AddState(const std::string& name, float length, bool loop = false, const std::string& next = "");
    AnimatorController& OnTrigger(const std::string& from, const std::string& trigger, const std::string& to);
    AnimatorController& OnBool(const std::string& from, const std::string& name, bool value, const std::string& to);
    AnimatorController& Event(const std::string& state, float time, std::function<void(Object&)> call);

    const AnimState* FindState(const std::string& name) const;
    const std::vector<AnimState>& states() const { return states_; }
    const std::vector<AnimTransition>& transitions() const { return transitions_; }

private:
    std::vector<AnimState> states_;
    std::vector<AnimTransition> transitions_;
};
