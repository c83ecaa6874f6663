// The ad service over the local ad network: its worker thread, its overlays, its modes, and how
// it holds an advert back until the player's fingers are still.
#include "AdsFixture.h"
#include "ads/local/LocalAdNetwork.h"
#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/Graphic.h"
#include "platform/AudioOutput.h"
#include "platform/SceneManager.h"
#include "platform/Strings.h"

namespace {

struct LocalAdsTest : ::testing::Test {
    LocalAdNetwork network;
    Engine engine;
    HeadlessRunner run{engine};
    Strings texts;  // the game's own words for its adverts
    int completes = 0, fails = 0, closes = 0;

    LocalAdsTest() {
        std::string error;
        EXPECT_TRUE(texts.Load(std::string(KICLASH_SOURCE_DIR) + "/data/strings/en.json", &error)) << error;
        LocalAdNetwork::UseTexts(&texts);
    }
    void TearDown() override {
        LocalAdNetwork::UseTexts(nullptr);
        sdk::MobileAds::Use(nullptr);
        LocalAdNetwork::SetMode(LocalAdMode::Fill);
        LocalAdNetwork::SetLatency(0.25);
        LocalAdNetwork::SetCountdown(5);
    }
    // Every advert fills unless a test gives the network a policy of its own.
    void Start(LocalAdMode mode, AdPolicy::Settings policy = AdPolicy::Settings::Open()) {
        LocalAdNetwork::SetMode(mode);
        LocalAdNetwork::SetLatency(0);
        LocalAdNetwork::SetCountdown(1);
        sdk::MobileAds::Use(&network);
        AdSettings settings = AdSettings::Defaults();
        settings.policy = policy;
        ads::CreateAdService(settings);
        Settle();
        Log::Clear();
    }
    void Tap(Vector2 at) {
        Input::QueuePointer(PointerAction::Down, at);
        run.RunFrames(1);
        Input::QueuePointer(PointerAction::Up, at);
        run.RunFrames(1);
    }
    Vector2 CentreOf(const char* name) { return RectTransform::ScreenRectOf(Shown(name)).Center(); }
    std::string Text(const char* name) { return Shown(name)->GetComponent<Label>()->text; }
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

// Pins the interstitial after a victory catching the player's attack taps as ad clicks (11 in
// 3 s on a phone). The advert waits until the fingers have been still for half a second, so a
// tap begun on the game ends on the game; once shown it takes no tap in its first second; and
// after that only a tap on its call to action is a click, not one anywhere on it.
TEST_F(LocalAdsTest, AnAdWaitsForStillFingersAndOnlyItsCallToActionIsAClick) {
    AdPolicy::Settings policy = AdPolicy::Settings::Open();
    policy.stillSeconds = 0.5;
    Start(LocalAdMode::Fill, policy);
    LocalAdNetwork::SetCountdown(0);  // the close button at once, to tap it early too
    Object* game = CreateObject("Attack");
    game->AddComponent<Canvas>(0);
    auto* rt = game->AddComponent<RectTransform>();
    rt->stretch = true;
    rt->size = {0, 0};
    int attacks = 0;
    game->AddComponent<Button>([&] { ++attacks; });
    auto clicked = [&] {
        Settle();
        return Log::Contains("Interstitial ad was clicked.");
    };
    const Vector2 middle{960, 540};
    Time::timeScale = 0;  // the victory screen
    Input::QueuePointer(PointerAction::Down, middle);  // the player is mid-tap on the attack
    run.RunFrames(1);
    AdmobManager::instance->ShowInter("victory", [this] { ++closes; });
    EXPECT_EQ(LocalAdNetwork::Held(), "interstitial");
    run.RunSeconds(1.2);
    EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt) << "held while the finger is down";
    Input::QueuePointer(PointerAction::Up, middle);
    run.RunFrames(1);
    EXPECT_EQ(attacks, 1) << "the tap begun on the game ends on the game";
    run.RunSeconds(0.4);
    EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt) << "still for less than half a second";
    run.RunSeconds(0.15);
    ASSERT_EQ(LocalAdNetwork::Showing(), "interstitial");
    EXPECT_FALSE(clicked());

    for (int i = 0; i < 3; ++i) {
        Tap(middle);
        Tap(CentreOf("AdCallToAction"));
        Tap(CentreOf("AdClose"));
        run.RunSeconds(0.15);
    }
    EXPECT_FALSE(clicked()) << "taps in the first second";
    EXPECT_EQ(LocalAdNetwork::Showing(), "interstitial") << "the close button took no early tap";
    run.RunSeconds(0.5);
    Tap(middle);
    Tap({200, 900});
    EXPECT_FALSE(clicked()) << "a tap on the advert's picture is no click";
    Tap(CentreOf("AdCallToAction"));
    EXPECT_TRUE(clicked()) << "a tap on its call to action is";
    Tap(CentreOf("AdClose"));
    EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt);
    EXPECT_EQ(attacks, 1) << "no tap reached the game under the advert";
    Settle();
    EXPECT_EQ(closes, 1);
    Time::timeScale = 1;
}

// An advert held for a player who keeps playing, or who leaves the screen, is given up: it
// fails to open as no fill, and a request after it is served.
TEST_F(LocalAdsTest, AHeldAdIsGivenUpWhenThePlayerKeepsPlayingOrLeavesTheScreen) {
    AdPolicy::Settings policy = AdPolicy::Settings::Open();
    policy.stillSeconds = 0.5;
    policy.holdSeconds = 5;
    Start(LocalAdMode::Fill, policy);
    engine.scenes().Register(1, [] {});
    engine.scenes().Register(2, [] {});
    engine.scenes().LoadScene(1);
    for (bool leave : {false, true}) {
        SCOPED_TRACE(leave ? "leaves the screen" : "keeps playing");
        closes = 0;
        Input::QueuePointer(PointerAction::Down, {300, 700}, kFirstFinger);  // a thumb on the pad
        run.RunFrames(1);
        AdmobManager::instance->ShowInter("victory", [this] { ++closes; });
        ASSERT_EQ(LocalAdNetwork::Held(), "interstitial");
        if (leave) {
            Input::QueuePointer(PointerAction::Up, {300, 700}, kFirstFinger);
            engine.scenes().LoadScene(2);
            run.RunFrames(1);
        } else {
            run.RunSeconds(4.9);
            EXPECT_EQ(LocalAdNetwork::Held(), "interstitial");
            run.RunSeconds(0.2);
            Input::QueuePointer(PointerAction::Up, {300, 700}, kFirstFinger);
        }
        EXPECT_EQ(LocalAdNetwork::Held(), std::nullopt);
        Settle();
        EXPECT_EQ(closes, 1) << "the caller hears the end of its request";
        EXPECT_TRUE(Log::Contains("Message: No fill: the player kept playing."));
        run.RunSeconds(1);
        EXPECT_EQ(LocalAdNetwork::Showing(), std::nullopt) << "nothing comes up later";
        Settle();
        AdmobManager::instance->ShowInter("victory", [this] { ++closes; });
        EXPECT_EQ(LocalAdNetwork::Showing(), "interstitial") << "the next request is served";
        ASSERT_TRUE(LocalAdNetwork::Close());
        Settle();
        Log::Clear();
    }
}

// The app-open advert lets the player go within two seconds; a rewarded video says what it
// pays, and once it is earned stops asking the player to watch on.
TEST_F(LocalAdsTest, EachAdvertSaysWhatItIsAndLetsThePlayerGoInTime) {
    AdPolicy::Settings policy = AdPolicy::Settings::Open();
    policy.appOpenCloseSeconds = 2;
    Start(LocalAdMode::Fill, policy);
    LocalAdNetwork::SetCountdown(5);
    run.RunSeconds(3.1);
    ASSERT_EQ(LocalAdNetwork::Showing(), "app_open");
    EXPECT_EQ(Text("AdCountdown"), "Close in 2");
    run.RunSeconds(1.75);  // it came up within the last 0.1 s
    EXPECT_EQ(Shown("AdClose"), nullptr);
    run.RunSeconds(0.3);
    ASSERT_NE(Shown("AdClose"), nullptr) << "the close button within 2 s";
    ASSERT_TRUE(LocalAdNetwork::Close());
    Settle();

    struct Case {
        std::string pays, before, after;
    };
    const Case cases[] = {{"300 coins", "Watch to the end for 300 coins!", "You earned 300 coins!"},
                          {"", "Watch to the end for your reward!", "Reward earned!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pays);
        AdmobManager::instance->ShowReward([] {}, [] {}, "shop", c.pays);
        ASSERT_EQ(LocalAdNetwork::Showing(), "rewarded");
        EXPECT_EQ(Text("AdCaption"), c.before);
        EXPECT_EQ(Text("AdCountdown"), "Reward in 5");
        run.RunSeconds(5.05);
        EXPECT_EQ(Text("AdCaption"), c.after);
        EXPECT_EQ(Text("AdCountdown"), "Reward earned");
        ASSERT_TRUE(LocalAdNetwork::Close());
        Settle();
        run.RunSeconds(0.6);
        Settle();
    }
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
    Settle();
    EXPECT_TRUE(engine.audio().muted()) << "the game is silent under it";
    EXPECT_TRUE(LocalAdNetwork::Close());
    Settle();
    EXPECT_FALSE(engine.audio().muted());
    EXPECT_TRUE(Loaded("app_open"));
}

}  // namespace
