/*
 * Spawns explosions as children of this object, and runs a brief slow motion by changing the
 * global time scale.
 */
#include "battle/ExplosionManager.h"

#include "platform/Engine.h"
#include "platform/Time.h"

void ExplosionManager::RegisterExplosion(Explosion explosion, Vector3 Possision) {
    Spawn(explosion, Vector3(Possision.x + 0.5f, Possision.y, Possision.z));
}

void ExplosionManager::RegisterExplosionHero(Explosion explosion, Vector3 Possision) {
    Spawn(explosion, Vector3(Possision.x - 0.5f, Possision.y, Possision.z));
}

void ExplosionManager::Spawn(Explosion explosion, Vector3 at) {
    const auto index = static_cast<size_t>(explosion);
    // A negative value casts to a huge index, so this check rejects it too.
    if (index >= Exploision.size()) return;  // content without that kind: nothing to show
    Instantiate(Exploision[index], at, gameObject);
}

void ExplosionManager::RegisterPreview() {
    // Stopping the earlier run keeps its ending from restoring full speed during the new one.
    if (isIEPreview)
        StopRoutine(IEPriview);
    else
        isIEPreview = true;
    IEPriview = StartRoutine(Preview());
}

Routine ExplosionManager::Preview() {
    Time::timeScale = 0.2f;
    // Game time: at scale 0.2 this lasts about one real second.
    co_await WaitSeconds(0.2);
    isIEPreview = false;
    Time::timeScale = 1.0f;
}
