#pragma once
#include <cstdint>

#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Math.h"

class Battle;

// A boss's laser: its negative x axis points at the hero; hits once TimeCollider has passed.
class SkillLaserBoss : public Component {
public:
    bool checkCollider = false;
    float time = 0;
    Vector3 target;
    float TimeCollider = 0.2f;
    float TimeLive = 1.0f;
    Collider2D* boxCollider = nullptr;  // disabled in the template
    int32_t Damage = 0;
    const Battle* battle = nullptr;  // handed by the caster: where the hero is; none aims at the origin

    void Start() override;
    void Update() override;
};
