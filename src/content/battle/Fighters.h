#pragma once
// The hero fighter templates, one per hero of the catalogue ("fighter_K").
//
// Layout of a fighter (world units, the root stands one unit below the hero's centre, so the
// live position PossitionTavroLive is the centre of the figure):
//   root  Tavro, Animator, trigger box around the body
//   Body  the figure sprite, centred at (0, 1)
//   PossitionSkill_*  markers at the firing hand
//   Shield, Absorb, AttackVelt, AttackHandleRight, AttackHandleLeft  effects, hidden
//   Shadow  on the ground under the figure
#include <memory>

#include "platform/Math.h"
#include "platform/Template.h"

class AnimatorController;

namespace content {

Template FighterTemplate(int idHero);

// The colour of a hero's ki (its aura's): its charge, beams and hit sparks are drawn in it.
Color HeroKiColour(int idHero);

// The animations of one hero, built from its row of the pose table: "skill_0".."skill_4" call the
// releases at their firing moment, "skill_2" and "skill_3" call CloseAbsoft at their end, "gong"
// is the transformation, "hit" (from idle only) the recoil.
std::shared_ptr<const AnimatorController> FighterAnimations(int idHero);

// Timing of the hero animations (seconds of game time), shared with the tests.
struct FighterTiming {
    static constexpr float skill0Length = 0.3f, skill0Release = 0.12f;
    static constexpr float skill1Length = 0.45f, skill1Release = 0.12f;
    static constexpr float skill2Length = 1.0f, skill2Release = 0.3f;
    static constexpr float skill3Length = 1.1f, skill3Release = 0.35f;
    static constexpr float skill4Length = 0.6f, skill4Release = 0.35f;
    static constexpr float hitLength = 0.3f;
};

}  // namespace content
