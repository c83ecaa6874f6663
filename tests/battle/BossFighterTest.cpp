// The boss: hits by tag and death once, the stepped HP bar, skill attempts and casts, movement.
#include "BossFixture.h"
#include "battle/SkillLaser.h"
#include "battle/SkillSingleTargetHero.h"
#include "battle/SkillTargetHero.h"

#include <cmath>

namespace bosstest {
namespace {

// Lets a test start a whole fight in one call. The tests that loop over cases call it once per
// case, each time with a fresh spawner.
struct BossFighter : BossFixture {
    // One level of two bosses one at a time, so a second death report would bring a third.
    Boss* FightOne(int hp, int power = 200, int skills = 3, float timeSkill = 2) {
        // Both catalogues are written before Fight, because the spawner made there reads them
        // through pointers and creates its first boss on its first frame. The second entry carries
        // 99, so a test can tell the next boss from the first.
        bosses.Boss[0] = Record(skills, timeSkill);
        levels.BossLevel = {Level({Wave(StypeBoss::None, {Entry(0, power, hp), Entry(0, 1, 99)})})};
        Fight();
        run.RunFrames(1);
        return OnlyBoss();
    }
};

// Two hero shots reaching the boss in the same physics step.
TEST_F(BossFighter, HitsCountUntilTheDeathAndTheDeathIsReportedOnce) {
    // hpLeft is read only when the boss survives. For {60, 60, 60} the first two shots add up to
    // 120 and kill, so the third is the one counted in shotsLeft.
    struct Case { int hp; std::vector<int> shots; bool dies; int hpLeft; int shotsLeft; };
    const Case cases[] = {
        {100, {99}, false, 1, 0},
        {100, {100}, true, 0, 0},        // a hit equal to HPLive kills
        {100, {60, 60}, true, 0, 0},         // two hits of one frame over HPLive: one death
        {100, {60, 60, 60}, true, 0, 1},     // a hit after the death in that frame is ignored: the shot stays
        {100, {30, 30}, false, 40, 0},
    };
    for (const Case& c : cases) {
        // The trace number packs the shot count and the first damage: {60, 60} gives 2060 and {60,
        // 60, 60} gives 3060.
        SCOPED_TRACE(c.shots.size() * 1000 + c.shots[0]);
        // One engine serves all the cases, so the previous spawner and any unused shot must go
        // first. OnlyBoss fails if an earlier boss is still live, and a leftover shot would spoil
        // the HeroShot count.
        if (spawner) Destroy(spawner->gameObject);
        for (Object* o : engine.FindAll("HeroShot")) Destroy(o);
        run.RunFrames(1);
        run.recorder()->Drain();
        // Effects of earlier cases may still be present, so explosions are compared as
        // differences.
        size_t diesBefore = Count("Explosion_2"), hitsBefore = Count("Explosion_0");
        Boss* b = FightOne(c.hp);
        b->isRun = false;
        b->gameObject->SetPosition({2, 0, 0});  // away from the entry, where the next boss appears
        run.RunFrames(1);
        // With speed 0 and one shared position, the shots touch the boss together and not one per
        // frame.
        for (int d : c.shots) HeroShot(b->gameObject->position(), d);
        run.RunFrames(2);
        EXPECT_EQ(Count("HeroShot"), size_t(c.shotsLeft));
        if (c.dies) {
            EXPECT_EQ(spawner->CouterBossDie, 1);
            EXPECT_EQ(OnlyBoss()->HP, 99) << "exactly one next boss";
            EXPECT_EQ(Count("Explosion_2") - diesBefore, 1u);
            // The clip is found by the number of the enum value, which is its index in the list
            // that MakeAudio fills.
            EXPECT_EQ(PlayedCount("sound_" + std::to_string(int(AudioSound::Die))), 1);
        } else {
            EXPECT_EQ(b->HPLive, c.hpLeft);
            EXPECT_EQ(spawner->CouterBossDie, 0);
        }
        // Each shot used up leaves one hit effect, the killing one included: three shots with one
        // left give 2.
        EXPECT_EQ(Count("Explosion_0") - hitsBefore, c.shots.size() - c.shotsLeft);
    }
}

TEST_F(BossFighter, HitShowsItsNumberAndTheBarStepsToTheNewValue) {
    // fill after each frame is (before - k * step) / HP until it reaches or passes HPLive
    struct Case { int hp, hit, frames; float lastFill; };
    const Case cases[] = {
        {1000, 100, 20, 0.900f},  // 20 frames of 5 HP
        {1000, 45, 23, 0.954f},   // step 2: the last step passes HPLive (955) by one
        {1000, 19, 19, 0.981f},   // under 20 HP: steps of 1, ends exactly at the new value
        {1000, 7, 7, 0.993f},
        {50, 3, 3, 0.94f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hit);
        if (spawner) Destroy(spawner->gameObject);
        Boss* b = FightOne(c.hp);
        EXPECT_FLOAT_EQ(b->ContentHP->fillAmount, 1.0f);
        // Called directly, without a collision. HPLive drops at once, while the bar follows over
        // the next frames.
        b->ShowDamageTake(c.hit);
        Object* number = engine.FindAll("DamageNumber").back();
        EXPECT_EQ(number->GetChild(0)->GetComponent<WorldText>()->text, std::to_string(c.hit));
        EXPECT_EQ(number->parent(), b->gameObject);
        run.RunFrames(c.frames - 1);
        EXPECT_TRUE(b->CheckIEDownHP);
        run.RunFrames(1);
        EXPECT_NEAR(b->ContentHP->fillAmount, c.lastFill, 1e-5);
        // The extra frames show that the bar stays put. After the hit of 45, one more step of 2
        // would read 0.952 and a snap to HPLive 0.955, and both miss the tolerance.
        run.RunFrames(3);
        EXPECT_FALSE(b->CheckIEDownHP) << "the bar routine ends";
        EXPECT_NEAR(b->ContentHP->fillAmount, c.lastFill, 1e-5);
    }
}

// The new run starts from HPLive before the second hit, which is 900, and not from where the bar
// stands, so the unfinished part of the first run is skipped.
TEST_F(BossFighter, SecondHitRestartsTheBarFromTheValueBeforeIt) {
    Boss* b = FightOne(1000);
    b->ShowDamageTake(100);
    run.RunFrames(5);  // bar at 975
    b->ShowDamageTake(200);  // from 900 to 700 in steps of 10, the first one at once
    EXPECT_NEAR(b->ContentHP->fillAmount, 0.890f, 1e-5);
    // The call itself took the bar from 900 to 890, so 19 frames of 10 reach 700.
    run.RunFrames(19);
    EXPECT_NEAR(b->ContentHP->fillAmount, 0.700f, 1e-5);
}

TEST_F(BossFighter, OneSkillTemplateAlwaysFiresSkill0AndNeverStops) {
    Boss* b = FightOne(1000, 200, 1, 1.0f);
    // The half second puts the checks between attempts: the loop looks at about 1.1 and 1.5
    // seconds, then 2.1 and 2.5, and so on.
    run.RunSeconds(0.5);
    for (int attempt = 0; attempt < 5; ++attempt) {  // attempts at 1, 2, 3, ... seconds
        // The skill states of RecordingController far outlast this test. Without the reset the
        // state would still read Skill_0 from the attempt before, and the check would prove
        // nothing.
        b->Ani->Play("Idle");
        run.RunSeconds(0.6);
        EXPECT_EQ(b->Ani->state(), "Skill_0");
        EXPECT_TRUE(b->isRun);
        EXPECT_TRUE(b->AttackHandleLeft->activeSelf());
        b->CastSkill_1();  // as the animation does
        // Long enough for the second shot of the cast, 0.2 seconds after the first, which ends the
        // skill.
        run.RunSeconds(0.4);
        EXPECT_TRUE(b->isSkillDone);
        EXPECT_FALSE(b->AttackHandleLeft->activeSelf());
    }
}

TEST_F(BossFighter, AttemptWhileASkillRunsIsDroppedAndTheNextComesTimeSkillLater) {
    Boss* b = FightOne(1000, 200, 1, 1.0f);
    run.RunSeconds(1.0);
    ASSERT_FALSE(b->isSkillDone);
    // Hidden by hand, so that a handle showing again marks a new attempt.
    b->AttackHandleLeft->SetActive(false);
    b->AttackHandleRight->SetActive(false);
    run.RunSeconds(1.0);  // second attempt: the first skill still runs
    EXPECT_FALSE(b->AttackHandleLeft->activeSelf()) << "dropped, not queued";
    // Ending the skill at about 2 seconds does not start another: the next attempt keeps its beat
    // and comes at about 3.
    b->SkillDone();
    run.RunSeconds(0.5);
    EXPECT_FALSE(b->AttackHandleLeft->activeSelf()) << "nothing comes early";
    run.RunSeconds(0.5);
    EXPECT_TRUE(b->AttackHandleLeft->activeSelf());
}

TEST_F(BossFighter, CastsFireTheirSlotsWithDamageFromPower) {
    // A power of 333 makes dropped fractions visible: 16.65, 43.29 and 49.95 become 16, 43 and 49,
    // where rounding would give 17 and 50 for the first and last.
    Boss* b = FightOne(1000, 333);
    b->PossitionSkill_0_0->localPosition = {0, 0.3f, 0};
    b->PossitionSkill_0_1->localPosition = {0, -0.3f, 0};
    // No attempt has run yet, so the flag is lowered by hand. Otherwise it could not show that the
    // second shot is what ends the skill.
    b->isSkillDone = false;
    b->CastSkill_1();
    ASSERT_EQ(Count("Shot_0"), 1u);
    EXPECT_EQ(engine.Find("Shot_0")->position(), b->PossitionSkill_0_0->position());
    EXPECT_EQ(engine.Find("Shot_0")->GetComponent<SkillSingleBoss>()->Damage, 16);  // 333 / 20
    EXPECT_EQ(engine.Find("Shot_0")->parent(), nullptr);
    EXPECT_FALSE(b->isSkillDone);
    run.RunSeconds(0.2);
    EXPECT_EQ(Count("Shot_0"), 2u);
    EXPECT_TRUE(b->isSkillDone);

    b->CastSkill_2();
    EXPECT_EQ(engine.Find("Shot_1")->GetComponent<SkillSingleBoss>()->Damage, 43);  // 333 * 1.3 / 10
    // Puts the boss in the state of a laser attempt, standing and busy, so that SkillDone has both
    // flags to restore.
    b->isRun = false;
    b->isSkillDone = false;
    b->CastSkill3();
    EXPECT_EQ(engine.Find("Shot_2")->GetComponent<SkillLaserBoss>()->Damage, 49);  // 333 * 1.5 / 10
    EXPECT_FALSE(b->isSkillDone) << "the laser is over only at SkillDone";
    b->SkillDone();
    EXPECT_TRUE(b->isRun);
    EXPECT_TRUE(b->isSkillDone);
}

TEST_F(BossFighter, GlidesAPerFrameStepEvenWhilePaused) {
    Boss* b = FightOne(1000);
    // One unit at 0.02 per frame takes 50 frames, so the first ten cover 0.2 and do not arrive.
    b->target = b->gameObject->position() + Vector3(-1, 0, 0);
    Vector3 from = b->gameObject->position();
    Time::timeScale = 0;
    run.RunFrames(10);
    EXPECT_NEAR(from.x - b->gameObject->position().x, 10 * b->SpeedMove, 1e-4);
    EXPECT_EQ(spawner->GetPossitionBoss(), b->HitCentre());
    Vector3 target = b->target;
    // Unpaused, ten seconds would span several roaming periods of 3 seconds. They also leave ample
    // frames for the remaining 0.8 units.
    run.RunSeconds(10);
    EXPECT_EQ(b->target, target) << "no new roaming target while paused";
    EXPECT_NEAR(Vector3::Distance(b->gameObject->position(), target), 0, 0.05f);
}

// What each hero projectile does to a boss, by its collision tag.
TEST_F(BossFighter, ContactByTagDamagesExplodesAndRemovesAsTheProjectileKindSays) {
    // An explosion of -1 means no effect at all; removed tells whether the contact destroys the
    // projectile.
    struct Case { const char* tag; int explosion; bool removed; int damage; };
    const Case cases[] = {
        {"SkillSingleHero", 0, true, 11},  {"SkillLaserHero", 1, false, 12}, {"SkillTargetHero", 1, false, 13},
        {"SkillVelt", 1, false, 14},       {"SkillSingleTargetHero", 0, true, 15}, {"SkillSingleBoss", -1, false, 0},
    };
    Boss* b = FightOne(1000);
    b->isRun = false;
    int hp = 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        Engine::BuildScope scope;
        Object* holder = CreateObject("Holder");
        Object* hit = holder;
        std::string tag = c.tag;
        // The damage sits in a different script for different tags, so the boss must look for the
        // one that fits. The SkillSingleBoss case gets no script and must cost nothing.
        if (tag == "SkillSingleHero") hit->AddComponent<SkillSingleHero>()->Damage = c.damage;
        if (tag == "SkillLaserHero") hit->AddComponent<SkillLaser>()->Damage = c.damage;
        if (tag == "SkillTargetHero") hit->AddComponent<SkillTargetHero>()->Damage = c.damage;
        if (tag == "SkillSingleTargetHero") hit->AddComponent<SkillSingleTargetHero>()->Damage = c.damage;
        if (tag == "SkillVelt") {  // a collider below the beam that holds the damage
            holder->AddComponent<SkillTargetHero>()->Damage = c.damage;
            hit = CreateObject("Velt", holder);
        }
        hit->tag = tag;
        hit->SetPosition({1, 2, 0});
        size_t before[3] = {Count("Explosion_0"), Count("Explosion_1"), Count("Explosion_2")};
        // Called directly, so no collider or physics step is needed. The total carries over from
        // case to case: 1000, 989, 977, 964, 950, 935, and the last contact leaves it at 935.
        b->OnTriggerEnter(*hit);
        hp -= c.damage;
        EXPECT_EQ(b->HPLive, hp);
        EXPECT_EQ(hit->removed(), c.removed);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(Count("Explosion_" + std::to_string(k)) - before[k], k == c.explosion ? 1u : 0u);
        if (c.explosion >= 0) {
            Vector3 at = engine.FindAll("Explosion_" + std::to_string(c.explosion)).back()->position();
            // Kind 0 appears half a unit to the right of the projectile, 1 + 0.5 = 1.5. Kind 1
            // appears one unit above the boss, wherever the projectile is.
            Vector3 want = c.explosion == 0 ? Vector3(1.5f, 2, 0) : b->gameObject->position() + Vector3(0, 1, 0);
            EXPECT_NEAR(Vector3::Distance(at, want), 0, 1e-5);
        }
        if (!hit->removed()) Destroy(holder);
    }
}

TEST_F(BossFighter, SlowMotionLastsOneRealSecond) {
    Boss* b = FightOne(1000);
    b->StartPreview();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    // At 60 frames a second the slow motion ends around frame 60. Counted in slowed time it would
    // last five times as long, 300 frames. Checking after 59 and 61 leaves a frame of play on
    // either side.
    run.RunFrames(59);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    run.RunFrames(2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace bosstest
