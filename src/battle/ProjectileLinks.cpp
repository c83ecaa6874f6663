/*
 * Finds out what a new projectile carries by asking it for each script in turn; scripts it lacks
 * are skipped, and a null projectile is ignored.
 */
#include "battle/ProjectileLinks.h"

#include "battle/SkillLaser.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"
#include "platform/Object.h"

void LinkProjectile(Object* projectile, const Battle* battle, const Ref<ExplosionManager>& explosions) {
    if (!projectile) return;
    // The scripts below take the battle instead and copy their aim point once in Start, so a
    // battle linked later would not turn them.
    if (auto* s = projectile->GetComponent<SkillSingleHero>()) s->explosions = explosions;
    if (auto* s = projectile->GetComponent<SkillLaser>()) s->battle = battle;
    if (auto* s = projectile->GetComponent<SkillTargetHero>()) s->battle = battle;
    if (auto* s = projectile->GetComponent<SkillSingleTargetHero>()) s->battle = battle;
    if (auto* s = projectile->GetComponent<SkillLaserBoss>()) s->battle = battle;
}
