// The hero fighter through the real scene: KI costs, casts and releases through the animations,
// the damage of every skill, the shield's timing and the contact handler.
#include "BattleFixture.h"
#include "battle/SkillLaser.h"
#include "battle/SkillLaserBoss.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"
#include "content/battle/Fighters.h"
#include "content/battle/Pickups.h"
#include "platform/SpriteRenderer.h"

namespace battletest {
namespace {

using Fighter = BattleFixture;

TEST(SkillDamage, IntegerTenthPlusDoubleShareTruncated) {
    struct Case {
        int power, skill, damage;
    } cases[] = {
        {250, 0, 25}, {250, 1, 15}, {250, 2, 35}, {250, 3, 40}, {250, 4, 45},
        {9, 0, 0},    {9, 1, 0},    {9, 2, 0},    {9, 3, 0},    {9, 4, 0},
        {19, 1, 0},   {19, 4, 2},   {1450, 1, 87}, {-250, 0, -25},
    };
    for (const Case& c : cases) EXPECT_EQ(Tavro::SkillDamage(c.skill, c.power), c.damage) << c.power << "/" << c.skill;
}

// Casts skill k with plenty of KI and returns the Damage of every projectile it released.
template <class Script>
std::vector<int> CastAndCollect(Fighter& f, int k, const std::string& name) {
    f.battle().KILive = f.battle().KI;
    f.Press("CastSkill_" + std::to_string(k));
    std::vector<int> damages;
    f.run.RunUntil([&] { return f.hero()->isSkillDone; }, 200);
    for (Object* o : f.engine.FindAll(name))
        if (!o->removed()) damages.push_back(o->GetComponent<Script>()->Damage);
    return damages;
}

TEST_F(Fighter, ReleasesCarryTheDamageOfTheHerosPower) {
    Open();  // hero 0, Power 250
    Frames(2);
    EXPECT_EQ(CastAndCollect<SkillSingleHero>(*this, 0, "proj_hero_0_0"), std::vector<int>{25});
    EXPECT_EQ(CastAndCollect<SkillSingleHero>(*this, 1, "proj_hero_0_1"), (std::vector<int>{15, 15}));
    EXPECT_EQ(CastAndCollect<SkillLaser>(*this, 2, "proj_hero_0_2"), std::vector<int>{35});
    EXPECT_EQ(CastAndCollect<SkillTargetHero>(*this, 3, "proj_hero_0_3"), std::vector<int>{40});
    EXPECT_EQ(CastAndCollect<SkillSingleTargetHero>(*this, 4, "proj_hero_0_4"), std::vector<int>{45});
    EXPECT_EQ(Played("BasicSkill"), 3);
    EXPECT_EQ(Played("FlashSkill") + Played("VeltranoSkill") + Played("OriboSkill"), 3);
}

TEST_F(Fighter, ACastNeedsMoreKIThanItsCost) {
    Open();
    Frames(2);
    ASSERT_EQ(hero()->ManaCost(0), 66);  // 1000 / 15
    battle().KILive = 66;
    Press("CastSkill_0");
    EXPECT_EQ(battle().KILive, 66);
    EXPECT_TRUE(hero()->isSkillDone);
    battle().KILive = 67;
    Press("CastSkill_0");
    EXPECT_EQ(battle().KILive, 1);
    EXPECT_FALSE(hero()->isSkillDone);
}

TEST_F(Fighter, CostsFallWithTheHeroIdAndRiseWithTheSkill) {
    Open({{3}, 3});  // KI 1750
    Frames(2);
    const int expected[5] = {1750 / 18, 1750 / 17, 1750 / 16, 1750 / 15, 1750 / 14};
    for (int k = 0; k < 5; ++k) EXPECT_EQ(hero()->ManaCost(k), expected[k]);
}

TEST_F(Fighter, BeamSkillsHoldTheHeroAndRefuseCastsUntilTheirAnimationEnds) {
    Open();
    Frames(2);
    for (int beam : {2, 3}) {
        battle().KILive = 1000;
        Press("CastSkill_" + std::to_string(beam));
        EXPECT_FALSE(hero()->isRun);
        Seconds(0.5);  // released, but the animation runs on
        const int ki = battle().KILive;
        Press("CastSkill_0");
        EXPECT_EQ(battle().KILive, ki);
        Seconds(0.7);  // CloseAbsoft
        EXPECT_TRUE(hero()->isRun);
        Press("CastSkill_0");
        EXPECT_LT(battle().KILive, ki);
        run.RunUntil([&] { return hero()->isSkillDone; }, 60);
    }
    // After skill 0 the next cast is accepted as soon as it has released.
    battle().KILive = 1000;
    Press("CastSkill_0");
    run.RunUntil([&] { return hero()->isSkillDone; }, 60);
    Press("CastSkill_4");
    EXPECT_FALSE(hero()->isSkillDone);
}

TEST_F(Fighter, AShieldPickupThreeSecondsIntoAFiveSecondShieldLastsThirteenInAll) {
    Open();
    Seconds(4);
    hero()->TakeShield(5);
    EXPECT_TRUE(Shown("Shield"));
    Seconds(3);
    Instantiate(content::PickupTemplates()[4], player().GetPossitionHero());
    Frames(1);
    EXPECT_EQ(LiveCount("ItemShield"), 0u);
    Seconds(9.9);
    EXPECT_TRUE(hero()->checkShield);
    Seconds(0.2);
    EXPECT_FALSE(hero()->checkShield);
    EXPECT_FALSE(Shown("Shield"));
}

// Spawns a boss shot of the given damage on the hero and returns the HP it took.
int BossShotOnHero(Fighter& f, int damage) {
    const int before = f.battle().HPLive;
    Ref<Object> shot = f.Spawn("proj_boss_0_0", f.player().GetPossitionHero());
    shot->GetComponent<SkillSingleBoss>()->Damage = damage;
    f.Frames(1);
    EXPECT_TRUE(Gone(shot));
    return before - f.battle().HPLive;
}

// The hero's poses are frames of their own: a beam winds up in the charge frame and fires in the
// cast frame; a boss shot while idle shows the hit frame with the red flash; a fall leaves the
// knock-out frame behind.
TEST_F(Fighter, CastHitAndKnockOutSwapTheFrameShown) {
    using T = content::FighterTiming;
    Open();
    Frames(2);
    auto* body = hero()->gameObject->Find("Body")->GetComponent<SpriteRenderer>();
    EXPECT_EQ(body->sprite, "hero_0_fight");
    battle().KILive = battle().KI;
    Press("CastSkill_2");
    Frames(2);
    EXPECT_EQ(body->sprite, "hero_0_charge");
    Seconds(T::skill2Release + 0.05);
    EXPECT_EQ(body->sprite, "hero_0_cast");
    Seconds(T::skill2Length);
    EXPECT_EQ(body->sprite, "hero_0_fight");

    EXPECT_EQ(BossShotOnHero(*this, 50), 50);
    EXPECT_EQ(body->sprite, "hero_0_hit");
    EXPECT_LT(body->color.g, 0.6f);
    Seconds(T::hitLength + 0.1);
    EXPECT_EQ(body->sprite, "hero_0_fight");

    player().UpdateHP(battle().HPLive);
    Frames(1);
    Object* fallen = engine.Find("KnockOut");
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(fallen->GetChild(0)->GetComponent<SpriteRenderer>()->sprite, "hero_0_ko");
}

// Every hero has its own frames, and a transformation leaves no knock-out behind.
TEST_F(Fighter, EachHeroShowsItsOwnFramesAndATransformationIsNoFall) {
    Open({{0, 1}, 0});
    Frames(2);
    EXPECT_EQ(hero()->gameObject->Find("Body")->GetComponent<SpriteRenderer>()->sprite, "hero_0_fight");
    Press("ZorvanButton");
    Seconds(1.7);
    ASSERT_EQ(hero()->idHero, 1);
    EXPECT_EQ(hero()->gameObject->Find("Body")->GetComponent<SpriteRenderer>()->sprite, "hero_1_fight");
    EXPECT_EQ(engine.Find("KnockOut"), nullptr);
}

TEST_F(Fighter, ARevivalShieldEndsOneSecondIntoALaterTransformation) {
    Open({{0, 1}, 0});
    player().UpdateHP(battle().HPLive);
    Seconds(1.6);
    Press("UseGemButton");
    Seconds(4);
    Press("ZorvanButton");
    Seconds(0.5);
    EXPECT_EQ(BossShotOnHero(*this, 100), 0);
    Seconds(0.6);  // 5.1 s after the revive: the revive's timer has lowered the flag
    EXPECT_FALSE(hero()->checkShield);
    EXPECT_EQ(BossShotOnHero(*this, 100), 100);
}

TEST_F(Fighter, ContactsByTag) {
    Battle b;
    b.pickups = true;  // the pickup effects are the spawner's
    Open(b);
    Seconds(4);
    const Vector3 centre = player().GetPossitionHero();
    struct Case {
        int pickup;
        const char* effect;
        const char* sound;
    } pickups[] = {{0, "EffectCoin", "CoinPickUp"}, {1, "EffectHP", "ItemPickUp"}, {2, "EffectKI", "ItemPickUp"},
                   {3, "EffectHPKI", "ItemPickUp"}};
    const int coins = GameManager::Coin();
    for (const Case& c : pickups) {
        const int sounds = Played(c.sound);
        Ref<Object> item = Instantiate(content::PickupTemplates()[c.pickup], centre);
        Frames(1);
        EXPECT_TRUE(Gone(item)) << c.effect;
        EXPECT_EQ(LiveCount(c.effect), 1u) << c.effect;
        EXPECT_EQ(Played(c.sound), sounds + 1) << c.effect;
    }
    EXPECT_EQ(GameManager::Coin(), coins + 100);  // at once, not at the end of the battle
    EXPECT_EQ(ui().CoinText->text, std::to_string(coins + 100));

    // "SkillTargetBoss" only matters to a shielded hero.
    Ref<Object> ball = Spawn("proj_boss_target", centre);
    Frames(1);
    EXPECT_FALSE(Gone(ball));
    Destroy(ball.get());
    hero()->TakeShield(5);
    ball = Spawn("proj_boss_target", centre);
    Frames(1);
    EXPECT_TRUE(Gone(ball));
    EXPECT_EQ(LiveCount("explosion_0"), 1u);
}

TEST_F(Fighter, ABossLaserHurtsOncePerEntryAndStays) {
    Open();
    Seconds(4);
    const Vector3 centre = player().GetPossitionHero();
    Ref<Object> laser = Spawn("proj_boss_0_2", centre + Vector3(3, 0, 0));
    laser->GetComponent<SkillLaserBoss>()->Damage = 70;
    const int hp = battle().HPLive;
    Seconds(0.3);
    EXPECT_EQ(battle().HPLive, hp);  // its collider is still off
    Seconds(0.3);
    EXPECT_EQ(battle().HPLive, hp - 70);
    Seconds(0.3);
    EXPECT_EQ(battle().HPLive, hp - 70);
    EXPECT_FALSE(Gone(laser));
    EXPECT_EQ(LiveCount("explosion_1"), 1u);
}

}  // namespace
}  // namespace battletest
