#pragma once
#include <cstdint>

#include "battle/Direction.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Battle;

// The hero's aimed ball: aims at the boss on its first frame, then flies straight.
class SkillSingleTargetHero : public Component {
public:
    float time = 0;
    Vector3 target;
    Vector3 directionVector;
    float TimeLive = 2.0f;
    float Speed = 8.0f;
    Direction direction = Direction::Right;
    int32_t Damage = 0;
    const Battle* battle = nullptr;  // handed by the caster: where the boss is; none aims at the origin

    void Start() override;
    void Update() override;
};
