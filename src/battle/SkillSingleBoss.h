#pragma once
#include <cstdint>

#include "battle/Direction.h"
#include "platform/Component.h"
#include "platform/Math.h"

// A boss's straight shot; what it hits decides what it does.
class SkillSingleBoss : public Component {
public:
    float time = 0;
    Vector3 directionVector;
    float TimeLive = 2.0f;
    float Speed = 6.0f;
    Direction direction = Direction::Left;
    int32_t Damage = 0;

    void Start() override;
    void Update() override;
};
