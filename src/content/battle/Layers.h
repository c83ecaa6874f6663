#pragma once
// The battle's collision layers and which of them meet: only pairs some script acts on (the
// hero with pickups and boss fire, bosses with hero fire, hero shots with boss shots, which
// cancel) ever become contacts. Layer 0 stays the default that meets everything.
#include "platform/Physics2D.h"

namespace content {

enum BattleLayer : int {
    kLayerHero = 1,
    kLayerBoss = 2,
    kLayerHeroShot = 3,  // single shots: they also cancel boss shots
    kLayerHeroBeam = 4,  // lasers, beams and balls: bosses only
    kLayerBossShot = 5,  // single shots: the hero and hero shots
    kLayerBossBeam = 6,  // lasers and the slow ball: the hero only
    kLayerPickup = 7,
};

inline void UseBattleLayers(Physics2D& physics) {
    constexpr int kFirst = kLayerHero, kLast = kLayerPickup;
    for (int a = kFirst; a <= kLast; ++a)
        for (int b = kFirst; b <= kLast; ++b) physics.IgnoreLayerCollision(a, b, true);
    auto meet = [&physics](int a, int b) { physics.IgnoreLayerCollision(a, b, false); };
    meet(kLayerHero, kLayerPickup);
    meet(kLayerHero, kLayerBossShot);
    meet(kLayerHero, kLayerBossBeam);
    meet(kLayerBoss, kLayerHeroShot);
    meet(kLayerBoss, kLayerHeroBeam);
    meet(kLayerHeroShot, kLayerBossShot);
}

}  // namespace content
