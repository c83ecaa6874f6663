#include "battle/SkillLaserBoss.h"

#include "battle/Battle.h"
#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

// The beam art runs along the negative x axis, so the angle is taken from the hero to the laser.
void SkillLaserBoss::Start() {
    if (battle) target = battle->PossitionTavroLive;
    gameObject->SetRotation(motion::AimDegrees(target, gameObject->position()));
}

void SkillLaserBoss::Update() {
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
    if (!checkCollider && time >= TimeCollider) {
        checkCollider = true;
        if (boxCollider) boxCollider->enabled = true;
    }
}
