#pragma once
// A hit flashes: when the health it watches falls, the body sprite turns red for a moment, and a
// fighter standing idle is sent into its hit pose.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

class Animator;
class SpriteRenderer;

class HitFlash : public Component {
public:
    SpriteRenderer* body = nullptr;
    std::function<int32_t()> health;  // the health to watch
    float seconds = 0.12f;
    Color tint{1.0f, 0.5f, 0.5f, 1.0f};
    // The hit pose: fired only from the idle state, so a hit never cuts a skill short of its release.
    Animator* animator = nullptr;
    std::string idleState, hitTrigger;

    void Update() override;

private:
    bool seen_ = false;
    int32_t last_ = 0;
    float left_ = 0;
    Color base_{1, 1, 1, 1};
};
