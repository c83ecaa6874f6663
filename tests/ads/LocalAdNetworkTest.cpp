// The ad service over the local ad network: its worker thread, its overlays and its modes.
#include "AdsFixture.h"
#include "ads/local/LocalAdNetwork.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Graphic.h"

namespace {

struct LocalAdsTest : ::testing::Test {
    LocalAdNetwork network;
    Engine engine;
    HeadlessRunner run{engine};
    int completes = 0, fails = 0, closes = 0;

    void TearDown() override {
        sdk::MobileAds::Use(nullptr);
        LocalAdNetwork::SetMode(LocalAdMode::Fill);
        LocalAdNetwork::SetLatency(0.25);
        LocalAdNetwork::SetCountdown(5);
    }
    void Start(LocalAdMode mode) {
        LocalAdNetwork::SetMode(mode);
        LocalAdNetwork::SetLatency(0);
        LocalAdNetwork::SetCountdown(1);
        sdk::MobileAds::Use(&network);
        ads::CreateAdService(AdSettings::Defaults());
        Settle();
        Log::Clear();
    }
    // Lets the worker make every report due, and the frames act on them, a few rounds deep.
    void Settle() {
        for (int i = 0; i < 4; ++i) {
            LocalAdNetwork::Flush();
            run.RunFrames(1);
        }
    }
    void ShowReward() {
        AdmobManager::instance->ShowReward([this] { ++completes; }, [this] { ++fails; }, "shop");
    }
    bool Loaded(const std::string& format) {
        auto l = LocalAdNetwork::Loaded();
        return std::find(l.begin(), l.end(), format) != l.end();
    }
    Object* Shown(const char* name) { return engine.Find(name); }
};

TEST_F(LocalAdsTest, RewardedVideoFromLoadThroughItsOverlayToTheReward) {
    Start(LocalAdMode::Fill);
    ASSERT_TRUE(Loaded("rewarded"));
    ASSERT_TRUE(Loaded("interstitial"));
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        completes = 0;
        Time::timeScale = timeScale;
        ShowReward();
        EXPECT_EQ(LocalAdNetwork::Showing(), "rewarded");
        ASSERT_NE(Shown("AdOverlay"), nullptr);
        EXPECT_EQ(Shown("AdClose"), nullptr) << "the close button waits for the countdown";
        Settle();
        EXPECT_TRUE(Log::Contains("Rewarded ad full screen content opened."));
        run.RunSeconds(1.1);
        Object* close = Shown("AdClose");
        ASSERT_NE(close, nullptr);
        Settle();
        EXPECT_TRUE(Log::Contains("Rewarded ad rewarded the user. Type: coins, amount: 10."));
        if (timeScale > 0) close->GetComponent<Button>()->onClick();
        else EXPECT_TRUE(LocalAdNetwork::Close());
        EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt);
        LocalAdNetwork::Flush();
        run.RunFrames(1);  // the close reaches the facade; the half second starts
        run.RunSeconds(0.45);
        EXPECT_EQ(completes, 0);
        run.RunSeconds(0.1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(fails, 0);
        Settle();
        EXPECT_TRUE(Loaded("rewarded")) << "the next video is ready";
        Log::Clear();
    }
    Time::timeScale = 1;
}

TEST_F(LocalAdsTest, InterstitialOverlayClosesIntoItsAction) {
    Start(LocalAdMode::Fill);
    Time::timeScale = 0;  // the victory screen
    AdmobManager::instance->ShowInter("victory", [this] { ++closes; });
    EXPECT_EQ(LocalAdNetwork::Showing(), "interstitial");
    EXPECT_EQ(Shown("AdCountdown")->GetComponent<Label>()->text, "Close in 1");
    EXPECT_TRUE(LocalAdNetwork::Close());
    EXPECT_EQ(closes, 0) << "the action waits for the closed report";
    Settle();
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(AdmobManager::instance->openApp->backFromAd);
    EXPECT_TRUE(Loaded("interstitial"));
}

// Pins the interstitial after a victory catching the player's attack taps as ad clicks. A tap
// in the ad's first second is nothing, on its body or on its close button; a press begun on the
// game before the ad appeared is no click when released over it; later taps are clicks.
TEST_F(LocalAdsTest, AnAdTakesNoTapInItsFirstSecondNorTheReleaseOfAnEarlierPress) {
    Start(LocalAdMode::Fill);
    LocalAdNetwork::SetCountdown(0);  // the close button at once, to tap it early too
    Object* game = CreateObject("Attack");
    game->AddComponent<Canvas>(0);
    auto* rt = game->AddComponent<RectTransform>();
    rt->stretch = true;
    rt->size = {0, 0};
    int attacks = 0;
    game->AddComponent<Button>([&] { ++attacks; });
    auto tap = [&](Vector2 at) {
        Input::QueuePointer(PointerAction::Down, at);
        run.RunFrames(1);
        Input::QueuePointer(PointerAction::Up, at);
        run.RunFrames(1);
    };
    auto clicked = [&] {
        Settle();
        return Log::Contains("Interstitial ad was clicked.");
    };
    const Vector2 middle{960, 540};
    Time::timeScale = 0;  // the victory screen
    Input::QueuePointer(PointerAction::Down, middle);  // the player is mid-tap on the attack
    run.RunFrames(1);
    AdmobManager::instance->ShowInter("victory", [this] { ++closes; });
    ASSERT_EQ(LocalAdNetwork::Showing(), "interstitial");
    run.RunSeconds(1.2);
    Input::QueuePointer(PointerAction::Up, middle);
    run.RunFrames(1);
    EXPECT_FALSE(clicked()) << "the release of a press begun before the ad";
    EXPECT_EQ(attacks, 0) << "nor a press of what lay under it";
    Log::Clear();

    ASSERT_TRUE(LocalAdNetwork::Close());
    Settle();
    AdmobManager::instance->ShowInter("victory", [this] { ++closes; });
    ASSERT_EQ(LocalAdNetwork::Showing(), "interstitial");
    const Vector2 close = RectTransform::ScreenRectOf(Shown("AdClose")).Center();
    for (int i = 0; i < 4; ++i) {
        tap(middle);
        tap(close);
        run.RunSeconds(0.15);
    }
    EXPECT_FALSE(clicked()) << "taps in the first second";
    EXPECT_EQ(LocalAdNetwork::Showing(), "interstitial") << "the close button took no early tap";
    run.RunSeconds(0.5);
    tap(middle);
    EXPECT_TRUE(clicked()) << "a tap after the first second is a click";
    tap(close);
    EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt);
    Time::timeScale = 1;
}

// What the player meets with no fill and with ads that fail to open: the failure action.
TEST_F(LocalAdsTest, NoFillAndFailOpenEndInTheFailureAction) {
    struct Case {
        LocalAdMode mode;
        int failsInsideCall;
        std::string line;
    };
    const Case cases[] = {
        {LocalAdMode::NoFill, 1, "Rewarded ad failed to load an ad with error : { Code: 3, Domain: local.ads, Message: No fill. }"},
        {LocalAdMode::FailOpen, 0,
         "Rewarded ad failed to open full screen content with error : { Code: 2, Domain: local.ads, Message: The ad failed to open full screen content. }"},
    };
    Start(LocalAdMode::Fill);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        fails = 0;
        LocalAdNetwork::SetMode(c.mode);
        AdmobManager::instance->reward->LoadRewardedAd();
        Settle();
        ShowReward();
        EXPECT_EQ(fails, c.failsInsideCall);
        EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt);
        Settle();
        EXPECT_EQ(fails, 1);
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(Log::Contains(c.line));
        EXPECT_FALSE(AdmobManager::instance->openApp->backFromAd);
    }
}

TEST_F(LocalAdsTest, AppOpenAdFollowsStartUp) {
    Start(LocalAdMode::Fill);
    run.RunSeconds(3.1);
    EXPECT_EQ(LocalAdNetwork::Showing(), "app_open");
    EXPECT_TRUE(LocalAdNetwork::Close());
    Settle();
    EXPECT_TRUE(Loaded("app_open"));
}

}  // namespace
