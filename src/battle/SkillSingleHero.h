#pragma once
#include <cstdint>

#include "battle/Direction.h"
#include "platform/Component.h"
#include "platform/Math.h"

class ExplosionManager;

// The hero's straight shot; it also cancels a boss shot it meets.
class SkillSingleHero : public Component {
public:
    float time = 0;
    Vector3 directionVector;
    float TimeLive = 2.0f;
    float Speed = 8.0f;
    Direction direction = Direction::Right;
    int32_t Damage = 0;
    ExplosionManager* explosions = nullptr;  // handed by the caster: the scene's, which outlives every shot

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Object& other) override;
};
