/*
 * Turns the ball toward the boss once, in Start, then moves it until its time runs out.
 */
#include "battle/SkillSingleTargetHero.h"

#include "battle/Battle.h"
#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void SkillSingleTargetHero::Start() {
    if (battle) target = battle->PossitionBoss;
    gameObject->SetRotation(motion::AimDegrees(gameObject->position(), target));
    directionVector = motion::Heading(FliesLeft(direction));
}

void SkillSingleTargetHero::Update() {
    // The step follows the object's own axes, so the rotation from Start is what turns a plain
    // left or right heading toward the boss.
    motion::TranslateSelf(*gameObject, directionVector * (Speed * Time::deltaTime));
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
}
