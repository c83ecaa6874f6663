/*
 * Flies the hero's shot along a heading fixed in Start until its time runs out or a boss shot
 * meets it.
 */
#include "battle/SkillSingleHero.h"

#include "battle/ExplosionManager.h"
#include "battle/Motion.h"
#include "platform/Engine.h"
#include "platform/Time.h"

void SkillSingleHero::Start() { directionVector = motion::Heading(FliesLeft(direction)); }

void SkillSingleHero::Update() {
    motion::TranslateSelf(*gameObject, directionVector * (Speed * Time::deltaTime));
    time += Time::deltaTime;
    if (time >= TimeLive) Destroy(gameObject);
}

// A hero shot and a boss shot cancel each other with one explosion.
void SkillSingleHero::OnTriggerEnter(Object& other) {
    // A shot already removed cancels nothing more, so one that touches two boss shots together
    // takes out only the first.
    if (other.tag != "SkillSingleBoss" || gameObject->removed()) return;
    if (explosions) explosions->RegisterExplosion(Explosion::SkillTarget, gameObject->position());
    Destroy(&other);
    Destroy(gameObject);
}
