// A battle's back (the phone's back, Esc on a desktop) and the screen kept on: back pauses the
// fight and, with the pause panel up, resumes it; a result panel keeps it. The screen stays on
// while the fight runs, and goes dark as usual when it is paused, over, or left.
#include "battle/BattleFixture.h"
#include "content/battle/ScreenAwake.h"
#include "platform/Device.h"

namespace battletest {
namespace {

struct BackAndScreen : BattleFixture {
    Device device;
    BackAndScreen() {
        engine.scenes().Register(kBattleScene, [this] {
            BuildBattleScene();
            content::KeepScreenAwakeInBattle(&device);
        });
    }
    void Key(::Key k) {
        Input::QueueKey(k, true);
        Input::QueueKey(k, false);
        Frames(1);
    }
};

TEST_F(BackAndScreen, BackPausesAndResumesAndAResultPanelKeepsIt) {
    for (::Key back : {::Key::Back, ::Key::Escape}) {
        SCOPED_TRACE(back == ::Key::Back ? "back" : "esc");
        Open();
        Key(back);
        EXPECT_EQ(Time::timeScale, 0);
        Frames(2);
        EXPECT_TRUE(Shown("PauseMenu/Pause"));
        Key(back);
        EXPECT_EQ(Time::timeScale, 1);
        Frames(2);
        EXPECT_FALSE(Shown("PauseMenu/Pause"));
    }
    ui().GameOver();  // the defeat panel
    Time::timeScale = 0;
    Frames(1);
    ASSERT_TRUE(Shown("Lose"));
    Key(::Key::Back);
    EXPECT_TRUE(Shown("Lose"));
    EXPECT_FALSE(Shown("PauseMenu/Pause")) << "nothing under a result panel is reached";
}

TEST_F(BackAndScreen, TheScreenStaysOnWhileTheFightRunsOnly) {
    Open();
    EXPECT_TRUE(device.ScreenKeptOn());
    Press("PauseButton");
    Frames(1);
    EXPECT_FALSE(device.ScreenKeptOn()) << "paused";
    Press("UnPauseButton");
    Frames(1);
    EXPECT_TRUE(device.ScreenKeptOn());
    ui().GameOver();
    Time::timeScale = 0;
    Frames(1);
    EXPECT_FALSE(device.ScreenKeptOn()) << "the fight is over";
    Time::timeScale = 1;
    Frames(1);
    ASSERT_TRUE(device.ScreenKeptOn());
    engine.scenes().LoadScene(kHomeScene);
    Frames(2);
    EXPECT_FALSE(device.ScreenKeptOn()) << "the battle is left";
}

}  // namespace
}  // namespace battletest
