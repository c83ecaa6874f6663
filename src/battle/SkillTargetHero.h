#pragma once
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class Battle;

// The hero's aimed beam: turns toward the boss on its first frame and stays put.
class SkillTargetHero : public Component {
public:
    float time = 0;
    Vector3 target;
    float TimeLive = 1.0f;
    int32_t Damage = 0;
    const Battle* battle = nullptr;  // handed by the caster: where the boss is; none aims at the origin

    void Start() override;
    void Update() override;
};
