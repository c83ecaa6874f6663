#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/AnimatorController.h"
#include "platform/Component.h"

// Runs a controller on its object. Advanced by the engine after the routines (frame phase 7);
// events fire once per pass through their time.
class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> c) : controller(std::move(c)) {}

    std::shared_ptr<const AnimatorController> controller;

    void SetTrigger(const std::string& name) { triggers_.insert(name); }
    void ResetTrigger(const std::string& name) { triggers_.erase(name); }
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    bool GetBool(const std::string& name) const;
    void Play(const std::string& state);
    const std::string& state() const { return state_; }
    float stateTime() const { return time_; }

    void Start() override;
    void Advance();  // called by the engine

private:
    void Enter(const AnimState* s);
    void TakeTransitions();
    void FireEvents(const AnimState& s, float from, float to);

    const AnimState* current_ = nullptr;
    std::string state_;
    float time_ = 0;
    bool fresh_ = true;  // events at time 0 fire on the first advance of a state
    std::set<std::string> triggers_;
    std::map<std::string, bool> bools_;
};
