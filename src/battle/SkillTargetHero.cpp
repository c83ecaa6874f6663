#include "battle/SkillTargetHero.h"

#include "battle/BossController.h"
#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void SkillTargetHero::Start() {
    if (BossController::instance) target = BossController::instance->PossitionBoss;
    gameObject->SetRotation(motion::AimDegrees(gameObject->position(), target));
}

void SkillTargetHero::Update() {
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
}
