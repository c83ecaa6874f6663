#pragma once
#include <cstdint>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Battle;

// The hero's laser: points at the boss, can hit only once TimeCollider has passed.
class SkillLaser : public Component {
public:
    bool checkCollider = false;
    float time = 0;
    Vector3 target;
    float TimeCollider = 0.2f;
    float TimeLive = 1.0f;
    Collider2D* boxCollider = nullptr;  // disabled in the template
    int32_t Damage = 0;
    const Battle* battle = nullptr;  // handed by the caster: where the boss is; none aims at the origin

    void Start() override;
    void Update() override;
};
