// The home screen: first and later starts, the way to the roster, the settings and the exit.
#include "MenuFixture.h"
#include "content/menus/MenuKit.h"
#include "menus/HomeUI.h"
#include "platform/Button.h"
#include "profile/AudioManager.h"

namespace menutest {
namespace {

struct HomeTest : MenuTest {
    HomeTest() { ClaimedToday(); }
};

TEST_F(HomeTest, FirstStartKeepsBothMarkersAndStoresFullVolumes) {
    Time::timeScale = 0;  // as a stopped battle leaves it
    GameManager::SetCoin(12345);
    Open(kHomeScene);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown("RedNotiHero"));
    EXPECT_TRUE(Shown("RedNotiShop"));
    EXPECT_EQ(Int("RedNotiHero"), 0);
    EXPECT_EQ(Int("RedNotiShop"), 0);
    EXPECT_EQ(store.GetFloat("ValueMusic"), 1.0f);
    EXPECT_EQ(store.GetFloat("ValueSound"), 1.0f);
    EXPECT_EQ(Script<Slider>("sldMusic")->value(), 1.0f);
    for (const char* label : {"CoinFreeText", "CoinSpinText", "CoinRewardDailyText"}) EXPECT_EQ(Text(label), "12345");
}

// The home screen showed nothing of what the player owns unless a panel was opened.
TEST_F(HomeTest, TheHomeScreenShowsWhatThePlayerOwnsAndFollowsEachPayment) {
    GameManager::SetCoin(1234);
    GameManager::SetGem(56);
    GameManager::SetBean(7);
    Open(kHomeScene);
    EXPECT_TRUE(Shown("CoinHomeText"));
    EXPECT_EQ(Text("CoinHomeText"), "1234");
    EXPECT_EQ(Text("GemHomeText"), "56");
    EXPECT_EQ(Text("BeanHomeText"), "7");
    // A panel that pays asks the home screen to show the new balances, its own labels as well.
    GameManager::SetCoin(2000);
    GameManager::SetBean(9);
    auto* home = Script<HomeUI>("HomeUI");
    home->UpdateCoin();
    home->UpdateBean();
    EXPECT_EQ(Text("CoinHomeText"), "2000");
    EXPECT_EQ(Text("BeanHomeText"), "9");
}

// Pins the silent first session: a fresh profile stored full volumes but the audio service had
// already applied the absent keys' 0, so nothing was heard while the sliders showed full.
TEST_F(HomeTest, TheVolumesShownAreTheVolumesHeardFromTheFirstFrame) {
    struct Case {
        const char* name;
        bool stored;
        float music, sound;
    };
    for (Case c : {Case{"fresh profile", false, 1.0f, 1.0f}, Case{"stored volumes", true, 0.25f, 0.5f},
                   Case{"muted music", true, 0.0f, 0.75f}}) {
        SCOPED_TRACE(c.name);
        store.DeleteAll();
        ClaimedToday();
        if (c.stored) {
            store.SetInt("RedNotiHero", 0);
            store.SetFloat("ValueMusic", c.music);
            store.SetFloat("ValueSound", c.sound);
        }
        Open(kHomeScene);
        AudioManager* audio = AudioManager::instance;
        ASSERT_NE(audio, nullptr);
        EXPECT_FLOAT_EQ(audio->Music->volume(), c.music);
        for (AudioSource* source : audio->Sound) EXPECT_FLOAT_EQ(source->volume(), c.sound);
        EXPECT_FLOAT_EQ(Script<Slider>("sldMusic")->value(), audio->Music->volume());
        EXPECT_FLOAT_EQ(Script<Slider>("sldSound")->value(), audio->Sound[0]->volume());
    }
}

TEST_F(HomeTest, LaterStartRestoresMarkersAndSlidersAndTheSliderStoresAtOnce) {
    store.SetInt("RedNotiHero", 1);
    store.SetInt("RedNotiShop", 0);
    store.SetFloat("ValueMusic", 0.25f);
    store.SetFloat("ValueSound", 0.5f);
    Open(kHomeScene);
    EXPECT_FALSE(Shown("RedNotiHero"));
    EXPECT_TRUE(Shown("RedNotiShop"));
    EXPECT_FLOAT_EQ(Script<Slider>("sldMusic")->value(), 0.25f);
    EXPECT_FLOAT_EQ(Script<Slider>("sldSound")->value(), 0.5f);

    Tap("SettingButton");
    ASSERT_TRUE(Shown("Setting"));
    Tap("ShowSection_2");  // the sliders stand in the Sound section
    Rect track = RectTransform::ScreenRectOf(Get("sldMusic"));
    Input::QueuePointer(PointerAction::Down, {track.x + 0.6f * track.w, track.y + track.h / 2});
    run.RunFrames(1);
    Release({track.x + 0.6f * track.w, track.y + track.h / 2});
    EXPECT_NEAR(store.GetFloat("ValueMusic"), 0.6f, 1e-4);
    EXPECT_NEAR(AudioManager::instance->Music->volume(), 0.6f, 1e-4);
    Tap("ClsoeSetting");
    EXPECT_FALSE(Shown("Setting"));
}

TEST_F(HomeTest, OpeningTheRosterHidesItsMarkerForGoodAndLeavesTheShopMarker) {
    Open(kHomeScene);
    Tap("HeroButton");
    EXPECT_EQ(Int("RedNotiHero"), 1);
    EXPECT_FALSE(Shown("RedNotiHero"));
    ASSERT_TRUE(ReachScene(kHeroScene));
    EXPECT_EQ(GameManager::LastSceneHero, 1);
    Open(kHomeScene);
    EXPECT_FALSE(Shown("RedNotiHero"));
    EXPECT_TRUE(Shown("RedNotiShop"));
}

TEST_F(HomeTest, ConfirmingTheExitShowsTheFarewellAndQuitsThreeSecondsLater) {
    Open(kHomeScene);
    Tap("ExitButton");
    ASSERT_TRUE(Shown("Exit"));
    Tap("ExitGame");
    EXPECT_FALSE(Shown("Exit"));
    EXPECT_TRUE(Shown("ThankYou"));
    run.RunSeconds(2.9);
    EXPECT_FALSE(Application::QuitRequested());
    run.RunSeconds(0.2);
    EXPECT_TRUE(Application::QuitRequested());
    Application::ResetQuit();
}

TEST_F(HomeTest, ShopAndPlayButtonsRecordTheHomeScreenAsTheWayBack) {
    struct Case {
        const char* button;
        int scene;
    };
    for (Case c : {Case{"ShopButton", kShopScene}, Case{"PlayButton", kLevelScene}}) {
        SCOPED_TRACE(c.button);
        Open(kHomeScene);
        Tap(c.button);
        ASSERT_TRUE(ReachScene(c.scene));
    }
    EXPECT_EQ(GameManager::LastSceneShop, 1);
    EXPECT_EQ(GameManager::IdShopReQuest, 0);
    EXPECT_EQ(GameManager::LastSceneLevel, 1);
    EXPECT_EQ(Int("RedNotiShop"), 1);
}

// The backdrop's sway is what keeps a home screen at rest drawing frames: it sways while the
// player is there (and on a screen just shown), slows to a stop where it stands once nobody has
// touched the game for a while, and takes up again from there at the next touch, with no jump.
TEST_F(HomeTest, TheBackdropSwaysWhilePlayedAndComesToRestWhenLeftAlone) {
    using content::menus::Drift;
    Open(kHomeScene);
    Object* layers[] = {Get("NearRange"), Get("MidRange")};
    auto at = [&] { return std::pair{layers[0]->localPosition.x, layers[1]->localPosition.x}; };
    // The fastest a layer may move in a frame: its amplitude's sine at full pace.
    float most = 0;
    for (Object* o : layers) {
        const auto* d = o->GetComponent<Drift>();
        most = std::max(most, 6.2831853f * d->amplitude / d->period * HeadlessRunner::kStep * 1.01f);
    }
    // Frames stepped, each layer's largest move in one frame, and whether any moved at all.
    auto watch = [&](double seconds) {
        float largest = 0;
        bool moved = false;
        for (int f = 0; f < int(seconds * 60); ++f) {
            const auto before = at();
            run.RunFrames(1);
            const auto now = at();
            largest = std::max({largest, std::fabs(now.first - before.first), std::fabs(now.second - before.second)});
            moved = moved || now != before;
        }
        return std::pair{moved, largest};
    };
    struct Spell {
        const char* what;
        double seconds;
        bool moves;
    } spells[] = {
        {"a screen just shown, nobody has touched anything yet", 3, true},
        {"left alone: slowing to a stop", Drift::kRestAfter - 3 + Drift::kEase + 0.5, true},
        {"at rest", 4, false},
    };
    for (const Spell& s : spells) {
        const auto [moved, largest] = watch(s.seconds);
        EXPECT_EQ(moved, s.moves) << s.what;
        EXPECT_LE(largest, most) << s.what;
    }
    // A touch on the backdrop (no button there) wakes it, and it eases back from where it stood.
    Input::QueuePointer(PointerAction::Down, {30, 540});
    run.RunFrames(1);
    Input::QueuePointer(PointerAction::Up, {30, 540});
    const auto [moved, largest] = watch(1);
    EXPECT_TRUE(moved) << "after a touch";
    EXPECT_LE(largest, most) << "after a touch";
    EXPECT_TRUE(watch(Drift::kRestAfter + Drift::kEase + 0.5).first) << "swaying until left alone again";
    EXPECT_FALSE(watch(2).first) << "at rest again";
}

}  // namespace
}  // namespace menutest
