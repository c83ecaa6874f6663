#pragma once
// Every projectile template of the battle, registered in content::TemplateLibrary by name with
// the script its root carries. The catalogues name these templates.
//
//   name                    script                  for
//   proj_hero_K_0           SkillSingleHero         hero K, skill 0 (straight shot)
//   proj_hero_K_1           SkillSingleHero         hero K, skill 1 (used for both shots)
//   proj_hero_K_2           SkillLaser              hero K, skill 2 (tag "SkillLaserHero")
//   proj_hero_K_3           SkillTargetHero         hero K, skill 3 (beam with a "SkillVelt" child)
//   proj_hero_K_4           SkillSingleTargetHero   hero K, skill 4 (aimed ball)
//   proj_boss_B_0           SkillSingleBoss         boss B, double shot
//   proj_boss_B_1           SkillSingleBoss         boss B, single shot
//   proj_boss_B_2           SkillLaserBoss          boss B, laser
//   proj_boss_target        (none)                  an object tagged "SkillTargetBoss"
//   explosion_0 .. _2       DestroyMySeft           ExplosionManager::Exploision by Explosion kind
//   damage_number           DestroyMySeft           BossController::DamageTakeText (first child
//                                                   holds the WorldText the boss writes)
//
// K runs over 0 .. kHeroProjectileSets - 1 and B over 0 .. kBossProjectileSets - 1.
namespace content {

inline constexpr int kHeroProjectileSets = 7;
inline constexpr int kBossProjectileSets = 12;

void RegisterProjectileTemplates();

}  // namespace content
