#pragma once
#include <vector>

#include "battle/Explosion.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

// The battle's explosion spawner, and the short slow motion. The scene builder hands it to the
// scripts that set explosions off.
class ExplosionManager : public Component {
public:
    bool isIEPreview = false;
    RoutineHandle IEPriview;
    std::vector<Template> Exploision;  // indexed by Explosion

    // Hits on a boss: half a unit to the right of the point.
    void RegisterExplosion(Explosion explosion, Vector3 Possision);
    // Hits on the hero: half a unit to the left.
    void RegisterExplosionHero(Explosion explosion, Vector3 Possision);
    void RegisterPreview();

private:
    void Spawn(Explosion explosion, Vector3 at);
    Routine Preview();
};
