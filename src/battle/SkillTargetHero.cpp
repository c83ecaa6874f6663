/*
 * Aims once at the boss's position in Start, then only counts down its life; a boss that moves
 * later is not followed.
 */
#include "battle/SkillTargetHero.h"

#include "battle/Battle.h"
#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void SkillTargetHero::Start() {
    if (battle) target = battle->PossitionBoss;
    gameObject->SetRotation(motion::AimDegrees(gameObject->position(), target));
}

void SkillTargetHero::Update() {
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
}
