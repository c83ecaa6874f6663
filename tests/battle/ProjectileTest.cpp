// Projectiles, explosions and timed removal, through the real templates of the battle scene.
#include "BattleFixture.h"
#include "battle/DestroyMySeft.h"
#include "battle/PauseGame.h"
#include "battle/SkillLaser.h"
#include "battle/SkillSingleBoss.h"
#include "battle/SkillSingleHero.h"
#include "battle/SkillSingleTargetHero.h"
#include "platform/Collider2D.h"

namespace battletest {
namespace {

using Projectiles = BattleFixture;

// Counts the contacts that begin on its object, by the other's tag.
struct Hits : Component {
    std::string tag;
    int count = 0;
    // The comparison adds 1 or 0. A contact that merely lasts adds nothing, which is what lets the
    // tests count entries.
    void OnTriggerEnter(Object& other) override { count += other.tag == tag; }
};

// Builds a bare object with a trigger box that counts contacts with the given tag. The counter
// belongs to the object, so the pointer is good only while the object lives.
Hits* Target(Vector3 at, const std::string& tag) {
    Engine::BuildScope scope;
    Object* o = CreateObject("Target");
    o->SetPosition(at);
    Collider2D::Box(o, {0.5f, 0.5f});
    auto* h = o->AddComponent<Hits>();
    h->tag = tag;
    return h;
}

TEST_F(Projectiles, ALaserHitsOncePerEntryAndNeverBeforeItsDelay) {
    Open();
    Hits* target = Target({1, 0, 0}, "SkillLaserHero");
    // The laser runs along y = 0 from x = -2 through its aim, so the target at x = 1 lies in its
    // path.
    Ref<Object> laser = Spawn("proj_hero_0_2", {-2, 0, 0});  // aims at (0, 0): no boss has moved
    const float delay = laser->GetComponent<SkillLaser>()->TimeCollider;
    // Waits on the laser's own clock until at most 0.02 s are left of the delay, so the zero below
    // is checked just before the collider comes on.
    run.RunUntil([&] { return laser->GetComponent<SkillLaser>()->time >= delay - 0.02f; }, 120);
    EXPECT_EQ(target->count, 0);
    // At least delay - 0.02 + 0.05, so the clock is now 0.03 s or more past the delay.
    Seconds(0.05);
    EXPECT_EQ(target->count, 1);
    Seconds(0.3);
    EXPECT_EQ(target->count, 1);
    // Leaving and entering again is a second hit.
    target->gameObject->SetPosition({1, 3, 0});
    // The frames between the two moves let the contact end; moved away and back within one frame,
    // the target would never be seen to leave.
    Frames(2);
    target->gameObject->SetPosition({1, 0, 0});
    Frames(2);
    EXPECT_EQ(target->count, 2);
}

TEST_F(Projectiles, ALaserWhoseDelayIsNotShorterThanItsLifeNeverHits) {
    Open();
    Hits* target = Target({1, 0, 0}, "SkillLaserHero");
    Ref<Object> laser = Spawn("proj_hero_0_2", {-2, 0, 0});
    // Both times are set before the first frame runs. Equal values are the edge case: the laser
    // has to be removed without its collider ever registering a hit.
    laser->GetComponent<SkillLaser>()->TimeCollider = 0.5f;
    laser->GetComponent<SkillLaser>()->TimeLive = 0.5f;
    Seconds(1);
    EXPECT_TRUE(Gone(laser));
    EXPECT_EQ(target->count, 0);
}

// The shots start 0.1 apart and so already overlap. Each could react to the contact, but together
// they may leave only one explosion_1, half a unit right of where the hero's shot was spawned.
TEST_F(Projectiles, AHeroShotAndABossShotCancelWithOneExplosion) {
    Open();
    Ref<Object> mine = Spawn("proj_hero_0_0", {0, 0, 0});
    Ref<Object> theirs = Spawn("proj_boss_0_0", {0.1f, 0, 0});
    Frames(1);
    EXPECT_TRUE(Gone(mine));
    EXPECT_TRUE(Gone(theirs));
    auto booms = engine.FindAll("explosion_1");
    ASSERT_EQ(booms.size(), 1u);
    EXPECT_EQ(booms[0]->position(), Vector3(0.5f, 0, 0));
    EXPECT_EQ(engine.FindAll("explosion_0").size(), 0u);
}

TEST_F(Projectiles, AHeroShotAndABossLaserIgnoreEachOther) {
    Open();
    Ref<Object> laser = Spawn("proj_boss_0_2", {2, 0, 0});
    Seconds(0.5);  // the laser's collider is on
    Ref<Object> shot = Spawn("proj_hero_0_0", {1, 0, 0});
    // Without speed the shot stays where it was spawned and cannot leave the laser before the
    // check.
    shot->GetComponent<SkillSingleHero>()->Speed = 0;
    Frames(2);
    EXPECT_FALSE(Gone(shot));
    EXPECT_FALSE(Gone(laser));
}

TEST_F(Projectiles, StraightShotsFlyTheirWayAndLiveExactlyTheirTime) {
    Open();
    Ref<Object> left = Spawn("proj_boss_0_1", {0, 0, 0});
    Ref<Object> still = Spawn("proj_boss_0_1", {0, 1, 0});
    // A lifetime equal to what 30 frames add up to: the shot goes on the 30th, equality counts.
    float thirty = 0;
    // Summed step by step, as a clock that gains one step a frame does, so the rounding agrees. A
    // product of 30 and the step could differ in the last bits and move the removal by a frame.
    for (int i = 0; i < 30; ++i) thirty += HeadlessRunner::kStep;
    still->GetComponent<SkillSingleBoss>()->Speed = 0;
    still->GetComponent<SkillSingleBoss>()->TimeLive = thirty;
    // The counts below are exact: 1 + 10 + 18 = 29 frames with the shot still there, and one more
    // makes 30.
    Frames(1);  // its first frame: Start, then the first Update
    Frames(10);
    EXPECT_LT(left->position().x, -0.5f);
    EXPECT_EQ(still->position(), Vector3(0, 1, 0));
    Frames(18);
    EXPECT_FALSE(Gone(still));
    Frames(1);
    EXPECT_TRUE(Gone(still));
}

TEST_F(Projectiles, AnAimedBallKeepsTheAimOfItsFirstFrame) {
    Open();
    // From (-3, -3) to (0, 0) is 3 across and 3 up, hence 45 degrees, and the distances travelled
    // on x and y must stay equal.
    Ref<Object> ball = Spawn("proj_hero_0_4", {-3, -3, 0});  // aims at (0, 0), 45 degrees up
    Frames(1);
    EXPECT_NEAR(ball->rotation(), 45.0f, 1e-3f);
    Frames(20);
    const Vector3 p = ball->position();
    EXPECT_NEAR(p.x + 3, p.y + 3, 1e-3f);
    EXPECT_GT(p.x, -3.0f);
}

TEST_F(Projectiles, NothingMovesOrAgesWhilePaused) {
    Open();
    Ref<Object> shot = Spawn("proj_hero_0_0", {-2, 0, 0});
    Ref<Object> boom = Spawn("explosion_2", {0, 2, 0});
    Frames(2);
    auto* pause = Find("PauseGame")->GetComponent<PauseGame>();
    pause->PauseButton();
    const Vector3 at = shot->position();
    // Position and age are read after the pause and compared exactly, since not even a small step
    // may be added.
    const float age = shot->GetComponent<SkillSingleHero>()->time;
    // Far longer than the explosion lasts, which is gone within about a second once the game
    // resumes.
    Seconds(5);
    EXPECT_EQ(shot->position(), at);
    EXPECT_EQ(shot->GetComponent<SkillSingleHero>()->time, age);
    EXPECT_FALSE(Gone(boom));
    pause->UnPauseButton();
    Frames(2);
    EXPECT_GT(shot->position().x, at.x);
    Seconds(1);
    EXPECT_TRUE(Gone(boom));
}

TEST_F(Projectiles, HitsOnABossAndOnTheHeroExplodeOneUnitApart) {
    Open();
    // Both calls get the same point, so the gap comes from the manager alone. The subtraction
    // relies on FindAll listing the boss's explosion, made first, before the hero's.
    ExplosionManager& explosions = *player().explosions;
    explosions.RegisterExplosion(Explosion::SkillSingle, {1, 1, 0});
    explosions.RegisterExplosionHero(Explosion::SkillSingle, {1, 1, 0});
    auto booms = engine.FindAll("explosion_0");
    ASSERT_EQ(booms.size(), 2u);
    EXPECT_FLOAT_EQ(booms[0]->position().x - booms[1]->position().x, 1.0f);
    Seconds(1);
    EXPECT_EQ(LiveCount("explosion_0"), 0u);  // each removes itself
}

TEST_F(Projectiles, SlowMotionStartedWhilePausedEndsAtFullSpeed) {
    Open();
    // Starts from a stopped clock: an ending that put the earlier scale back would leave the game
    // frozen at 0 instead of running at 1.
    Time::timeScale = 0;
    ExplosionManager& explosions = *player().explosions;
    explosions.RegisterPreview();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    // The 0.2 s are game time, which at scale 0.2 takes 1 s of frames. After 0.9 s only 0.18 has
    // passed; the second call starts again, so another 0.9 s is still slow, and 0.2 s more brings
    // it to 0.22 and ends it.
    Seconds(0.9);
    explosions.RegisterPreview();  // restarts the 0.2 s
    Seconds(0.9);
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    Seconds(0.2);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace battletest
