// The animator: triggers, booleans, events once per pass, game or real time.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// One controller serves the tests: a looping idle, a skill that runs once and a pause held by a
// boolean. The counters show how often each skill event fired.
struct AnimatorTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    int released = 0, closed = 0;
    std::shared_ptr<AnimatorController> ctl = std::make_shared<AnimatorController>();
    Animator* anim = nullptr;

    void SetUp() override {
        ctl->AddState("idle", 1, true);
        // After its half second the skill goes on to idle by itself, while "paused" names no
        // follower and waits for the boolean.
        ctl->AddState("skill_0", 0.5f, false, "idle");
        ctl->AddState("paused", 0.3f, false);
        ctl->Event("skill_0", 0.2f, [this](Object&) { ++released; });
        // Set at the very end of the state, so it must still fire as the animator moves on to
        // idle.
        ctl->Event("skill_0", 0.5f, [this](Object&) { ++closed; });
        ctl->OnTrigger("", "skill_0", "skill_0");
        ctl->OnBool("idle", "Pause", true, "paused");
        ctl->OnBool("paused", "Pause", false, "idle");
        anim = CreateObject("fighter")->AddComponent<Animator>(ctl);
    }
};

TEST_F(AnimatorTest, TriggerPlaysTheStateWhoseEventsFireOnceThenReturns) {
    run.RunFrames(1);
    anim->SetTrigger("skill_0");
    run.RunFrames(11);  // 0.183 s into the state
    EXPECT_EQ(released, 0);
    // 13 frames make 0.217 s, just past the event at 0.2 s. The 30 after that run well beyond the
    // end of the state.
    run.RunFrames(2);
    EXPECT_EQ(released, 1);
    run.RunFrames(30);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(anim->state(), "idle");
}

TEST_F(AnimatorTest, GameTimeAnimatorsStandStillAtTimeScaleZeroUnscaledOnesRun) {
    run.RunFrames(1);
    Time::timeScale = 0;
    anim->SetTrigger("skill_0");
    run.RunFrames(60);
    EXPECT_EQ(released, 0);

    // A copy, so that running in real time does not also change the controller the fighter uses.
    auto panel = std::make_shared<AnimatorController>(*ctl);
    panel->unscaledTime = true;
    Animator* pause = CreateObject("pause")->AddComponent<Animator>(panel);
    run.RunFrames(1);
    pause->SetBool("Pause", true);
    run.RunFrames(1);
    EXPECT_EQ(pause->state(), "paused");
    pause->SetBool("Pause", false);
    run.RunFrames(1);
    EXPECT_EQ(pause->state(), "idle");
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsOnEveryPass) {
    int beats = 0;
    auto loop = std::make_shared<AnimatorController>();
    loop->AddState("spin", 0.5f, true);
    loop->Event("spin", 0.25f, [&](Object&) { ++beats; });
    CreateObject("spinner")->AddComponent<Animator>(loop);
    // The next beat would come at 1.75 s, so one frame more or less does not change the count.
    run.RunFrames(91);  // 1.5 s: passes at 0.25, 0.75, 1.25
    EXPECT_EQ(beats, 3);
}

}  // namespace
