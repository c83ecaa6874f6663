// Back as a phone means it (the browser's back, Android's back, Esc on a desktop, a controller's
// B), and a tap
// beside a panel's card: the topmost panel closes as its close button would; with none, a menu
// screen goes back where it came from and the home screen asks before leaving. A page, which
// cannot close its tab, comes back to the home screen after the farewell.
#include "menus/MenuFixture.h"

namespace menutest {
namespace {

struct BackTest : MenuTest {
    void PadB() {
        Input::QueuePadDevice(1, true);
        Input::QueuePadButton(1, PadButton::B, true);
        run.RunFrames(1);
        Input::QueuePadButton(1, PadButton::B, false);
        run.RunFrames(1);
    }
    void TapAt(Vector2 at) {
        Input::QueuePointer(PointerAction::Down, at);
        run.RunFrames(1);
        Release(at);
    }
};

struct PanelCase {
    const char* opener;
    const char* panel;
};
const PanelCase kPanels[] = {{"SettingButton", "Setting"},
                             {"OpenFree", "Free"},
                             {"OpenSpin", "SpinObject"},
                             {"RewardDailyButton", "DetailRewardDaily"},
                             {"ExitButton", "Exit"}};

TEST_F(BackTest, BackEscAndATapBesideTheCardCloseTheTopmostPanelAndNothingBelowIt) {
    ClaimedToday();
    const Vector2 besideTheCard{30, 540};
    for (const PanelCase& c : kPanels) {
        SCOPED_TRACE(c.panel);
        Open(kHomeScene);
        for (int way = 0; way < 4; ++way) {
            Tap(c.opener);
            ASSERT_TRUE(Shown(c.panel));
            if (way == 0) Back();
            if (way == 1) Esc();
            if (way == 2) TapAt(besideTheCard);
            if (way == 3) PadB();
            EXPECT_FALSE(Shown(c.panel)) << "way " << way;
            EXPECT_FALSE(Shown("Exit") && std::string(c.panel) != "Exit") << "one back closes one thing";
            EXPECT_EQ(engine.scenes().current(), kHomeScene);
        }
        Tap(c.opener);
        Tap(std::string(c.panel) + "/Card");  // on the card itself: stays
        EXPECT_TRUE(Shown(c.panel));
    }
}

TEST_F(BackTest, OnTheHomeScreenBackAsksBeforeLeavingAndBackAgainStays) {
    ClaimedToday();
    Open(kHomeScene);
    Back();
    EXPECT_TRUE(Shown("Exit"));
    Back();
    EXPECT_FALSE(Shown("Exit"));
    EXPECT_FALSE(Application::QuitRequested());
}

TEST_F(BackTest, ARewardToConfirmAndTheFarewellTakeBackAndKeepIt) {
    ClaimedToday();
    VideosComplete();
    Open(kHomeScene);
    Tap("OpenFree");
    Tap("FreeButton_0");
    ASSERT_TRUE(run.RunUntil([&] { return Shown("Free/Reward"); }, 120));
    Back();
    Esc();
    EXPECT_TRUE(Shown("Free/Reward")) << "a reward is confirmed, never closed";
    EXPECT_TRUE(Shown("Free"));
    Tap("Free/Reward/Card/ConfirmButton");
    EXPECT_FALSE(Shown("Free/Reward"));

    Back();  // the free gifts
    Tap("ExitButton");
    Tap("ExitGame");
    ASSERT_TRUE(Shown("ThankYou"));
    Back();
    EXPECT_TRUE(Shown("ThankYou"));
    EXPECT_FALSE(Shown("Exit"));
    Application::ResetQuit();
}

TEST_F(BackTest, AMenuScreenGoesBackWhereItCameFromAndALoadUnderWayTakesNoBack) {
    struct Case {
        const char* button;
        int scene;
    };
    ClaimedToday();
    for (Case c : {Case{"ShopButton", kShopScene}, Case{"PlayButton", kLevelScene}, Case{"HeroButton", kHeroScene}}) {
        SCOPED_TRACE(c.button);
        Open(kHomeScene);
        Tap(c.button);
        Back();  // the loading screen shows: back waits
        EXPECT_FALSE(Shown("Exit"));
        ASSERT_TRUE(ReachScene(c.scene));
        run.RunFrames(2);
        Back();
        ASSERT_TRUE(ReachScene(kHomeScene)) << "back goes where the screen's own back button goes";
    }
}

// Pins the dead end of the browser: a page cannot close its tab, so the farewell used to stay
// over a shaded screen that took no tap.
TEST_F(BackTest, WhereTheGameCannotQuitTheFarewellGoesAndTheHomeScreenPlaysOn) {
    ClaimedToday();
    device.canQuit = false;
    Open(kHomeScene);
    Tap("ExitButton");
    Tap("ExitGame");
    ASSERT_TRUE(Shown("ThankYou"));
    run.RunSeconds(3.1);
    EXPECT_FALSE(Application::QuitRequested());
    EXPECT_FALSE(Shown("ThankYou"));
    Tap("SettingButton");
    EXPECT_TRUE(Shown("Setting")) << "the home screen takes taps again";
}

}  // namespace
}  // namespace menutest
