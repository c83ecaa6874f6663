#pragma once
// The hero fighter templates, one per hero of the catalogue ("fighter_K").
//
// Layout of a fighter (world units, the root stands one unit below the hero's centre, so the
// live position PossitionTavroLive is the centre of the figure):
//   root  Tavro, Animator, trigger box around the body
//   Body  the figure sprite, centred at (0, 1)
//   PossitionSkill_*  markers at the firing hand
//   Shield, Absorb, AttackVelt, AttackHandleRight, AttackHandleLeft  effects, hidden
#include <memory>

#include "platform/Template.h"

class AnimatorController;

namespace content {

Template FighterTemplate(int idHero);

// The animations: "skill_0".."skill_4" call the releases at their firing moment, "skill_2" and
// "skill_3" call CloseAbsoft at their end, "gong" is the transformation.
std::shared_ptr<const AnimatorController> FighterAnimations();

}  // namespace content
