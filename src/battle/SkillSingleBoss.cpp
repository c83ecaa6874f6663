/*
 * Flies the shot along a heading fixed in Start until its time runs out.
 */
#include "battle/SkillSingleBoss.h"

#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void SkillSingleBoss::Start() { directionVector = motion::Heading(FliesLeft(direction)); }

void SkillSingleBoss::Update() {
    // Scaled by the frame time, so speed does not depend on frame rate.
    motion::TranslateSelf(*gameObject, directionVector * (Speed * Time::deltaTime));
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
}
