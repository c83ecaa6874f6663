// The projectile templates, in sections: hero shots, hero beams and lasers, boss projectiles,
// registration.
#include "content/battle/Projectiles.h"

#include <string>

#include "battle/SkillLaser.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"
#include "content/battle/Effects.h"
#include "content/battle/Fighters.h"
#include "content/battle/Layers.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace content {
namespace {

// Name("hero", 2, 4) gives "proj_hero_2_4"; the catalogues look templates up by this text, so its
// form must not change.
std::string Name(const char* side, int who, int slot) {
    return std::string("proj_") + side + "_" + std::to_string(who) + "_" + std::to_string(slot);
}

Object* Root(const std::string& name, const std::string& tag) {
    Object* root = CreateObject(name);
    root->tag = tag;
    return root;
}

// A long bar drawn from the origin along +x (sign 1) or -x (sign -1), with its hit box beside it.
// A tinted bar gets a white core over its glow.
Collider2D* Bar(Object* root, const std::string& sprite, float length, float thickness, float sign, int layer,
                Color tint = Color::White(), bool core = false) {
    Object* art = CreateObject("Beam", root);
    // The sprite is centred on its object, so it is shifted by half its length to start at the
    // origin: length 7 with sign -1 puts the centre at x = -3.5 and covers -7 to 0.
    art->localPosition = Vector3(sign * length * 0.5f, 0, 0);
    art->AddComponent<SpriteRenderer>(sprite, Vector2(length, thickness), 30)->color = tint;
    // A child of the art, so it shares the bar's centre; order 31 draws it over the glow's 30.
    if (core) CreateObject("Core", art)->AddComponent<SpriteRenderer>("beam_core", Vector2(length, thickness * 0.6f), 31);
    // Thinner than the picture: a bar 0.4 thick has a box 0.28 high, so its soft edge does not
    // hit.
    Collider2D* box = Collider2D::Box(root, Vector2(length, thickness * 0.7f), Vector2(sign * length * 0.5f, 0));
    box->layer = layer;
    return box;
}

// --- hero shots ---

Object* HeroShot(const std::string& name, int hero, int slot) {
    Object* root = Root(name, "SkillSingleHero");
    // Odd heroes fire gold shots, even ones blue.
    const bool gold = hero % 2 == 1;
    root->AddComponent<SpriteRenderer>(gold ? "shot_hero_gold" : "shot_hero_blue", Vector2(0.56f, 0.28f), 30);
    Collider2D::Box(root, Vector2(0.44f, 0.2f))->layer = kLayerHeroShot;
    auto* shot = root->AddComponent<SkillSingleHero>();
    shot->TimeLive = 2.0f;
    // Hero 3 gets 9.9 in slot 0 and 10.9 in slot 1, so the second skill's shots are 1 faster for
    // every hero.
    shot->Speed = slot == 0 ? 9.0f + 0.3f * hero : 10.0f + 0.3f * hero;
    shot->direction = Direction::Right;
    return root;
}

Object* HeroBall(const std::string& name, int hero) {
    Object* root = Root(name, "SkillSingleTargetHero");
    root->AddComponent<SpriteRenderer>("ball_hero", Vector2(0.9f, 0.9f), 30);
    // On the beam layer it meets bosses only, so unlike HeroShot it neither cancels boss shots nor
    // is cancelled by them.
    Collider2D::Circle(root, 0.36f)->layer = kLayerHeroBeam;
    auto* ball = root->AddComponent<SkillSingleTargetHero>();
    ball->TimeLive = 3.0f;
    ball->Speed = 6.5f + 0.2f * hero;
    ball->direction = Direction::Right;
    return root;
}

// --- hero beams and lasers ---

Object* HeroLaser(const std::string& name, int hero) {
    Object* root = Root(name, "SkillLaserHero");
    auto* laser = root->AddComponent<SkillLaser>();
    laser->boxCollider = Bar(root, "laser_white", 7.0f, 0.4f, 1, kLayerHeroBeam, HeroKiColour(hero), true);
    // The box starts disabled, so the laser is visible before it can touch anything; the script
    // holds the pointer to it.
    laser->boxCollider->enabled = false;
    laser->TimeCollider = 0.15f;
    laser->TimeLive = 0.8f;
    return root;
}

// The beam's root holds the script; the hit box is the "SkillVelt" child along the beam, long
// enough to reach a boss at the far roaming points from the hero's usual spot.
Object* HeroBeam(const std::string& name, int hero) {
    Object* root = Root(name, "SkillTargetHero");
    auto* beam = root->AddComponent<SkillTargetHero>();
    beam->TimeLive = 0.9f;
    Object* velt = CreateObject("SkillVelt", root);
    velt->tag = "SkillVelt";
    // The bar hangs on the child, so the hit box belongs to the object tagged "SkillVelt" and not
    // to the root. Unlike the lasers' boxes it is left enabled from the start.
    Bar(velt, "beam_white", 7.5f, 0.42f, 1, kLayerHeroBeam, HeroKiColour(hero), true);
    return root;
}

// --- boss projectiles ---

Object* BossShot(const std::string& name, int boss, int slot) {
    Object* root = Root(name, "SkillSingleBoss");
    root->AddComponent<SpriteRenderer>(slot == 0 ? "shot_boss_pink" : "shot_boss_red", Vector2(0.56f, 0.28f), 30);
    // This layer meets both the hero and the hero's single shots, which is what lets the two
    // sides' shots cancel.
    Collider2D::Box(root, Vector2(0.44f, 0.2f))->layer = kLayerBossShot;
    auto* shot = root->AddComponent<SkillSingleBoss>();
    shot->TimeLive = 3.0f;
    // Boss 11 gets 5 + 1.65 = 6.65 in slot 0 and 7.65 in slot 1.
    shot->Speed = (slot == 0 ? 5.0f : 6.0f) + 0.15f * boss;
    shot->direction = Direction::Left;
    return root;
}

Object* BossLaser(const std::string& name) {
    Object* root = Root(name, "SkillLaserBoss");
    auto* laser = root->AddComponent<SkillLaserBoss>();
    // Sign -1 draws the bar to the left, towards the hero's side, with its box on the same side of
    // the origin.
    laser->boxCollider = Bar(root, "laser_boss", 7.0f, 0.4f, -1, kLayerBossBeam);
    laser->boxCollider->enabled = false;
    laser->TimeCollider = 0.35f;
    laser->TimeLive = 1.0f;
    return root;
}

// A slow ball that only a shield stops: it explodes on a shielded hero, passes through otherwise.
Object* BossTargetBall() {
    // Runs the same script as BossShot, so the tag is what sets this ball apart in a collision.
    Object* root = Root("proj_boss_target", "SkillTargetBoss");
    root->AddComponent<SpriteRenderer>("ball_boss", Vector2(0.8f, 0.8f), 30);
    // On the beam layer hero shots pass through it, so it cannot be shot down.
    Collider2D::Circle(root, 0.32f)->layer = kLayerBossBeam;
    auto* ball = root->AddComponent<SkillSingleBoss>();
    ball->TimeLive = 4.0f;
    ball->Speed = 3.5f;
    ball->direction = Direction::Left;
    return root;
}

// Names the script that the builder for the same slot puts on the root. It must agree with the
// branches in RegisterProjectileTemplates: a slot given a new builder there needs its script named
// here too. Slots 0 and 1 take the default.
const char* HeroScript(int slot) {
    switch (slot) {
        case 2: return "SkillLaser";
        case 3: return "SkillTargetHero";
        case 4: return "SkillSingleTargetHero";
        default: return "SkillSingleHero";
    }
}

}  // namespace

// --- registration ---

void RegisterProjectileTemplates() {
    for (int hero = 0; hero < kHeroProjectileSets; ++hero) {
        for (int slot = 0; slot < 5; ++slot) {
            const std::string name = Name("hero", hero, slot);
            // Captures by value, because the library calls the function after the loop's variables
            // are gone. The return type is spelled out as Object* to give all branches one type.
            auto build = [name, hero, slot]() -> Object* {
                if (slot == 2) return HeroLaser(name, hero);
                if (slot == 3) return HeroBeam(name, hero);
                if (slot == 4) return HeroBall(name, hero);
                return HeroShot(name, hero, slot);
            };
            TemplateLibrary::Register(name, build, HeroScript(slot));
        }
    }
    for (int boss = 0; boss < kBossProjectileSets; ++boss) {
        for (int slot = 0; slot < 3; ++slot) {
            const std::string name = Name("boss", boss, slot);
            auto build = [name, boss, slot]() -> Object* {
                // Slot 2 is the laser, which is the same for all bosses apart from its name; only
                // the single shots depend on the boss number.
                return slot == 2 ? BossLaser(name) : BossShot(name, boss, slot);
            };
            TemplateLibrary::Register(name, build, slot == 2 ? "SkillLaserBoss" : "SkillSingleBoss");
        }
    }
    // Registered once outside the loops, as all bosses share this one ball.
    TemplateLibrary::Register("proj_boss_target", BossTargetBall, "SkillSingleBoss");
    RegisterEffectTemplates();
}

}  // namespace content
