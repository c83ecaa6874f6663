#pragma once
// The boss templates: figure, animator with "Skill_0".."Skill_2" and the "Hit" recoil (its frames
// from the pose table), markers, HP bar, attack visuals, the knock-out fall and collider, built
// from their looks in data/bosses.json.
#include <vector>

#include "content/battle/boss/BossLook.h"
#include "platform/Template.h"

namespace content {

// Builds one template per look, in order, and registers each in TemplateLibrary under its name
// with the script "Boss".
std::vector<Template> MakeBossTemplates(const std::vector<BossLook>& looks);

// Timing of the boss animations (seconds of game time), shared with the tests.
struct BossAnimTiming {
    static constexpr float doubleShotLength = 0.7f, doubleShotFire = 0.3f;
    static constexpr float singleShotLength = 0.6f, singleShotFire = 0.3f;
    static constexpr float laserLength = 1.7f, laserFire = 0.45f, laserDone = 1.6f;
    static constexpr float hitLength = 0.3f;
};

}  // namespace content
