// The authored boss template: its skill animations call the casts at their moments.
#include "BossFixture.h"
#include "content/common/PoseFrames.h"
#include "content/battle/boss/BossTemplates.h"
#include "platform/SpriteRenderer.h"

namespace bosstest {
namespace {

struct BossTemplate : BossFixture {
    Boss* boss = nullptr;
    void SetUp() override {
        BossLook look;
        look.name = "boss_test";
        look.sprite = "boss_0";
        look.sizePx = 330;
        look.muzzle = {40, 136};
        levels.BossLevel = {Level({Wave(StypeBoss::None, {Entry(0, 200, 1000)})})};
        GameManager::SetLevelSelect(0);
        MakeSpawner();
        spawner->Boss = content::MakeBossTemplates({look});
        run.RunFrames(2);
        boss = OnlyBoss();
        ASSERT_NE(boss, nullptr);
    }
    // What the skill routine does at an attempt that draws skill a.
    void Attempt(int a) {
        boss->isSkillDone = false;
        if (a == 2) boss->isRun = false;
        boss->AttackHandleLeft->SetActive(true);
        boss->AttackHandleRight->SetActive(true);
        boss->Ani->SetTrigger(boss->StrSkill[a]);
    }
    void Frames(float seconds) { run.RunFrames(int(seconds * 60 + 0.5f)); }
};

TEST_F(BossTemplate, LaserAnimationFiresAtItsMomentAndEndsTheSkill) {
    using T = content::BossAnimTiming;
    Attempt(2);
    Frames(T::laserFire - 0.05f);
    EXPECT_EQ(Count("Shot_2"), 0u);
    Frames(0.1f);
    EXPECT_EQ(Count("Shot_2"), 1u);
    EXPECT_EQ(engine.Find("Shot_2")->GetComponent<SkillLaserBoss>()->Damage, 30);
    EXPECT_FALSE(boss->isRun);
    Frames(T::laserDone - T::laserFire - 0.1f);
    EXPECT_FALSE(boss->isSkillDone);
    Frames(0.1f);
    EXPECT_TRUE(boss->isSkillDone);
    EXPECT_TRUE(boss->isRun);
    EXPECT_FALSE(boss->AttackHandleLeft->activeSelf());
}

TEST_F(BossTemplate, ShotAnimationsFireTheirSlots) {
    using T = content::BossAnimTiming;
    Attempt(0);
    Frames(T::doubleShotFire + 0.05f);
    EXPECT_EQ(Count("Shot_0"), 1u);
    Frames(0.2f);
    EXPECT_EQ(Count("Shot_0"), 2u);
    EXPECT_TRUE(boss->isSkillDone);
    Frames(T::doubleShotLength);
    Attempt(1);
    Frames(T::singleShotFire + 0.05f);
    EXPECT_EQ(Count("Shot_1"), 1u);
    EXPECT_TRUE(boss->isSkillDone);
    EXPECT_TRUE(boss->isRun);
}

// Each pose is its own frame: the cast shows while the shot leaves, a hit while idle shows the
// hit frame with the red flash, and a beaten boss leaves its knock-out frame falling behind.
TEST_F(BossTemplate, CastHitAndKnockOutSwapTheFrameShown) {
    using T = content::BossAnimTiming;
    auto* figure = boss->gameObject->GetChild(0)->GetComponent<SpriteRenderer>();
    EXPECT_EQ(figure->sprite, "boss_0");
    Attempt(1);
    Frames(T::singleShotFire);
    EXPECT_EQ(figure->sprite, "boss_0_cast");
    Frames(T::singleShotLength);
    EXPECT_EQ(figure->sprite, "boss_0");

    boss->isRun = false;
    HeroShot(boss->gameObject->position(), 10);
    run.RunFrames(2);
    EXPECT_EQ(figure->sprite, "boss_0_hit");
    EXPECT_LT(figure->color.g, 0.6f);
    Frames(T::hitLength + 0.1f);
    EXPECT_EQ(figure->sprite, "boss_0");

    HeroShot(boss->gameObject->position(), boss->HPLive);
    run.RunFrames(2);
    Object* fallen = engine.Find("KnockOut");
    ASSERT_NE(fallen, nullptr);
    EXPECT_EQ(fallen->GetChild(0)->GetComponent<SpriteRenderer>()->sprite, "boss_0_ko");
    Frames(content::KnockOutTiming::length + 0.1f);
    EXPECT_EQ(engine.Find("KnockOut"), nullptr);
}

// A hit during a skill only flashes: the skill still reaches its release and ends.
TEST_F(BossTemplate, AHitDuringACastKeepsTheCast) {
    using T = content::BossAnimTiming;
    Attempt(2);
    Frames(0.1f);
    boss->isRun = false;
    HeroShot(boss->gameObject->position(), 10);
    run.RunFrames(2);
    EXPECT_EQ(boss->Ani->state(), "Skill_2");
    Frames(T::laserDone);
    EXPECT_TRUE(boss->isSkillDone);
    EXPECT_EQ(Count("Shot_2"), 1u);
}

}  // namespace
}  // namespace bosstest
