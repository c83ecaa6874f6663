#pragma once
// What a caster hands the projectile it has just made, before the projectile's first frame:
// its damage, and as far as its script takes them, the battle whose aim point it copies and the
// explosions it may set off. A projectile that nobody armed aims at the origin and cancels a
// shot without a flash.
#include <cstdint>

#include "platform/Ref.h"

class Battle;
class ExplosionManager;

template <class Script>
void ArmProjectile(Script& script, int32_t damage, const Battle* battle, const Ref<ExplosionManager>& explosions) {
    script.Damage = damage;
    if constexpr (requires { script.battle; }) script.battle = battle;
    if constexpr (requires { script.explosions; }) script.explosions = explosions.get();
}
