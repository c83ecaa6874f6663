// Timed routines and delayed calls, as the game's scripts rely on them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Runs coroutine routines and delayed calls on a headless engine and checks the exact frame on
// which they resume. Recorder's routines append an event tagged with the frame count after a wait,
// so a test starts them, runs a number of frames and compares the list. Frames last 1/60 s, which
// turns seconds into frame numbers: 0.1 s is frame 6. Game waits follow the time scale, real waits
// do not.
struct Recorder : Component {
    std::vector<std::string> events;
    RoutineHandle handle;

    Routine WaitGame(double s) {
        events.push_back("begin");
        co_await WaitSeconds(s);
        events.push_back("game@" + std::to_string(Time::frameCount));
    }
    Routine WaitReal(double s) {
        co_await WaitRealtime(s);
        events.push_back("real@" + std::to_string(Time::frameCount));
    }
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            co_await NextFrame();
            events.push_back("frame@" + std::to_string(Time::frameCount));
        }
    }
    Routine Restarting();  // the Regen shape: a routine that starts its own successor
};

Routine Recorder::Restarting() {
    co_await WaitSeconds(1);
    events.push_back("tick@" + std::to_string(Time::frameCount));
    // The new routine runs only to its first wait before this returns, so nothing recurses.
    // Storing its handle matters: the old one belongs to a routine about to end, and stopping that
    // would leave the chain running.
    handle = StartRoutine(Restarting());
}

struct Fixture : ::testing::Test {
    Engine engine;
    // Members are built in this order: the runner needs the engine, and the recorder's object is
    // created last.
    HeadlessRunner run{engine};
    Recorder* rec = CreateObject("r")->AddComponent<Recorder>();
};

using RoutineTest = Fixture;

TEST_F(RoutineTest, StartRunsTheBodyToItsFirstWaitWithinTheCall) {
    rec->StartRoutine(rec->WaitGame(1));
    ASSERT_EQ(rec->events.size(), 1u);
    EXPECT_EQ(rec->events[0], "begin");
}

TEST_F(RoutineTest, EveryWaitLastsAtLeastOneFrame) {
    rec->StartRoutine(rec->WaitGame(0));
    // 1 ms is shorter than a frame, yet it resumes on frame 1 like the zero wait, in the order
    // they were started.
    rec->StartRoutine(rec->WaitReal(0.001));
    run.RunFrames(1);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"begin", "game@1", "real@1"}));
}

TEST_F(RoutineTest, GameWaitResumesOnTheFrameItsTimeIsReached) {
    rec->StartRoutine(rec->WaitGame(0.5));  // 30 frames of 1/60 s
    run.RunFrames(29);
    EXPECT_EQ(rec->events.size(), 1u);
    run.RunFrames(1);
    EXPECT_EQ(rec->events.back(), "game@30");
}

TEST_F(RoutineTest, GameWaitFreezesAtTimeScaleZeroWhileRealWaitRunsOn) {
    Time::timeScale = 0;
    rec->StartRoutine(rec->WaitGame(0.1));
    rec->StartRoutine(rec->WaitReal(0.1));
    run.RunFrames(120);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"begin", "real@6"}));
    Time::timeScale = 1;
    // No game time passed in the 120 frozen frames, so the whole 0.1 s is still due: 120 + 6 =
    // 126.
    run.RunFrames(6);
    EXPECT_EQ(rec->events.back(), "game@126");
}

TEST_F(RoutineTest, NextFrameWaitsExactlyOneFrame) {
    rec->StartRoutine(rec->Frames(3));
    run.RunFrames(3);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"frame@1", "frame@2", "frame@3"}));
}

TEST_F(RoutineTest, StopRoutineEndsItAndStoppingAnEndedOneDoesNothing) {
    RoutineHandle h = rec->StartRoutine(rec->WaitGame(0.1));
    EXPECT_TRUE(h.Running());
    rec->StopRoutine(h);
    // Well past frame 6, where the wait would have ended had it not been stopped.
    run.RunFrames(20);
    EXPECT_EQ(rec->events.size(), 1u);
    EXPECT_FALSE(h.Running());
    rec->StopRoutine(h);  // no effect, no crash
}

TEST_F(RoutineTest, OwnersRemovalEndsItsRoutinesButHidingDoesNot) {
    Recorder* other = CreateObject("o")->AddComponent<Recorder>();
    rec->StartRoutine(rec->WaitGame(0.1));
    other->StartRoutine(other->WaitGame(0.1));
    rec->gameObject->SetActive(false);
    Destroy(other->gameObject);
    run.RunFrames(10);
    // The hidden object's routine still resumes on time, at 0.1 * 60 = 6.
    EXPECT_EQ(rec->events.back(), "game@6");
}

TEST_F(RoutineTest, ARoutineMayStartItsSuccessorEverySecond) {
    rec->handle = rec->StartRoutine(rec->Restarting());
    run.RunFrames(181);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"tick@60", "tick@120", "tick@180"}));
    // The handle now names the routine started at frame 180, which would tick at 240, within the
    // next 120 frames.
    rec->StopRoutine(rec->handle);
    run.RunFrames(120);
    EXPECT_EQ(rec->events.size(), 3u);
}

TEST_F(RoutineTest, DelayedCallsRunInGameOrRealTime) {
    int game = 0, real = 0;
    Time::timeScale = 0;
    rec->Invoke([&] { ++game; }, 0.5f);
    // The third argument selects real time, so this call fires within 30 frames although game time
    // stands still.
    rec->Invoke([&] { ++real; }, 0.5f, true);
    run.RunFrames(30);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    Time::timeScale = 1;
    run.RunFrames(30);
    EXPECT_EQ(game, 1);
}

}  // namespace
