#pragma once
// What a caster hands the projectile it has just made, before the projectile's first frame:
// the battle whose aim points it takes, and the explosions it may set off. A projectile made
// by nobody (a test's) has neither: it aims at the origin and cancels a shot without a flash.
#include "platform/Ref.h"

class Battle;
class ExplosionManager;
class Object;

void LinkProjectile(Object* projectile, const Battle* battle, const Ref<ExplosionManager>& explosions);
