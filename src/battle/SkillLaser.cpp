/*
 * Turns the laser once, in Start, toward where the boss then is, and lets one clock open its
 * collider and later destroy it.
 */
#include "battle/SkillLaser.h"

#include "battle/Battle.h"
#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void SkillLaser::Start() {
    if (battle) target = battle->PossitionBoss;
    gameObject->SetRotation(motion::AimDegrees(gameObject->position(), target));
}

void SkillLaser::Update() {
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
    // The flag makes this happen once; with the defaults the collider opens at about 0.2 s and
    // stays open for about 0.8 s.
    if (!checkCollider && time >= TimeCollider) {
        checkCollider = true;
        if (boxCollider) boxCollider->enabled = true;
    }
}
