// The ad facade over a scripted SDK: start-up, the rewarded and interstitial requests, their
// outcomes, the log lines, the retried loads and the app-open ad.
#include <fstream>
#include <sstream>
#include <thread>

#include "AdsFixture.h"
#include "ads/local/LocalAdNetwork.h"
#include "platform/AudioOutput.h"
#include "platform/SceneManager.h"

namespace {

// ---------------------------------------------------------------- start-up

TEST(AdsStartup, TestSwitchPicksTheTestUnitsAndEachPartLoadsOnItsFirstFrame) {
    // Each case names the unit ids expected for one setting of the test switch; the real ids
    // checked are the Android ones out of the sets in TestSettings.
    struct Case {
        bool isTest;
        const char *inter, *reward, *open;
    };
    for (Case c : {Case{true, "inter-test", "reward-test", "open-test"},
                   Case{false, "inter-android", "reward-android", "open-android"}}) {
        // The SDK, engine and runner are built anew for each case, so the empty load list checked
        // below holds nothing from the case before.
        fake::Sdk sdk;
        Engine engine;
        HeadlessRunner run(engine);
        sdk::MobileAds::Use(&sdk);
        ads::CreateAdService(TestSettings(c.isTest));
        EXPECT_TRUE(sdk.loads.empty()) << "nothing loads before the first frame";
        EXPECT_EQ(AdmobManager::instance, nullptr) << "registered on its first frame";
        run.RunFrames(1);
        ASSERT_NE(AdmobManager::instance, nullptr);
        EXPECT_TRUE(AdmobManager::instance->gameObject->persistent());
        // Latest throws when a format has no load at all, so these three lines also prove that
        // each format asked for an ad on the first frame.
        EXPECT_EQ(sdk.Latest("interstitial").unit, c.inter);
        EXPECT_EQ(sdk.Latest("rewarded").unit, c.reward);
        EXPECT_EQ(sdk.Latest("app_open").unit, c.open);
        EXPECT_EQ(sdk.Latest("interstitial").keywords.size(), 1u);
        EXPECT_TRUE(sdk.Latest("rewarded").keywords.empty());
        // This is the stored completion callback: it is non-empty once Initialize was called,
        // though nothing has answered it yet.
        EXPECT_TRUE(sdk.initialised) << "initialisation asked for on the first frame";
        // The SDK handed over is a local of this loop body, so it is withdrawn before it is
        // destroyed.
        sdk::MobileAds::Use(nullptr);
    }
}

TEST(AdsStartup, SettingsFileOfTheGameUsesTheLocalTestUnits) {
    std::string error;
    std::ifstream in(std::string(KICLASH_SOURCE_DIR) + "/data/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    auto s = AdSettings::Parse(text.str(), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->rewarded.test, LocalAdNetwork::kTestRewarded);
    EXPECT_EQ(s->interstitial.test, LocalAdNetwork::kTestInterstitial);
    // The text stops right after a key, so the parser meets the end of input where a value must
    // follow.
    EXPECT_FALSE(AdSettings::Parse("{ \"isTest\": ", &error)) << "a damaged file is an error, not a crash";
}

// ---------------------------------------------------------------- rewarded

TEST_F(AdsTest, ShowRewardWithNoAdFailsInsideTheCallAndClearsBackFromAd) {
    // The fixture leaves the start-up loads unanswered, so no rewarded ad is held. The counters
    // are read before another frame runs, which is what proves the failure action ran inside the
    // call.
    ShowReward();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(backFromAd());
    // A full second is longer than the half-second delay of a completion, so one wrongly scheduled
    // by the failed request would show up here.
    run.RunSeconds(1);
    EXPECT_EQ(completes, 0);
}

// A video closed before its end still completes, once, half a second of real time after the
// close: also on a screen that stopped the game time.
TEST_F(AdsTest, ClosedRewardCompletesOnceHalfASecondOfRealTimeLater) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        completes = fails = 0;
        Log::Clear();
        // Fill answers the newest rewarded load: the fixture's on the first pass, and on the
        // second the one started by the close in the first.
        auto ad = sdk.Fill<fake::Rewarded>("rewarded");
        Deliver();
        Time::timeScale = timeScale;
        ShowReward();
        ASSERT_EQ(ad->shows, 1);
        EXPECT_TRUE(backFromAd());
        const int loadsBefore = sdk.Count("rewarded");
        // The reports come from a thread of their own, as a network may send them. Joining it
        // before the checks means that anything not yet done is waiting for a frame, not for the
        // thread.
        std::thread network([&] {
            ad->OnAdFullScreenContentOpened();
            ad->OnAdFullScreenContentClosed();
        });
        network.join();
        EXPECT_FALSE(Log::Contains("closed")) << "nothing acts before the frame takes the report";
        Deliver();
        EXPECT_EQ(sdk.Count("rewarded"), loadsBefore + 1) << "the next video loads at the close";
        // The two runs bracket the delay: at 0.45 s after the close was taken nothing is paid, at
        // 0.55 s it is. With a time scale of 0 the same figures hold only if the wait counts real
        // time.
        run.RunSeconds(0.45);
        EXPECT_EQ(completes, 0);
        EXPECT_TRUE(backFromAd());
        run.RunSeconds(0.1);
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(fails, 0);
        EXPECT_FALSE(backFromAd());
        run.RunSeconds(2);
        EXPECT_EQ(completes, 1);
        Time::timeScale = 1;
    }
}

// Pins one video paying another caller's reward: a second request inside the half second
// between a close and its completion used to replace the stored actions, so the first
// caller's reward went to the second. Now the owed completion pays its own request once and
// the newcomer is refused, whether or not the next video has loaded yet.
TEST_F(AdsTest, RequestWhileACompletionIsOwedIsRefusedAndTheFirstIsPaidOnce) {
    for (bool nextLoaded : {false, true}) {
        SCOPED_TRACE(nextLoaded ? "next video loaded" : "next video still loading");
        completes = fails = 0;
        auto ad = sdk.Fill<fake::Rewarded>("rewarded");
        Deliver();
        int firstCompletes = 0, firstFails = 0;
        // The first caller gets counters of its own, while the fixture's completes and fails
        // belong to the newcomer, so a reward paid to the wrong one shows in the wrong counter.
        ads().ShowReward([&] { ++firstCompletes; }, [&] { ++firstFails; }, "first");
        ASSERT_EQ(ad->shows, 1);
        ShowReward();  // while the first video is on screen
        EXPECT_EQ(fails, 1) << "refused while a video is shown";
        ad->OnAdFullScreenContentClosed();
        // The half second starts in this frame. The newcomer asks 0.2 s into it, and the 0.4 s run
        // after that takes the clock to about 0.6 s, past the payment.
        Deliver();
        std::shared_ptr<fake::Rewarded> next;
        if (nextLoaded) {
            next = sdk.Fill<fake::Rewarded>("rewarded");
            Deliver();
        }
        run.RunSeconds(0.2);
        ShowReward();
        EXPECT_EQ(fails, 2) << "refused while the first completion is owed";
        // Even a loaded video must stay unshown here: showing it would put a second request in
        // flight while the first is still unpaid.
        if (next) { EXPECT_EQ(next->shows, 0); }
        run.RunSeconds(0.4);
        EXPECT_EQ(firstCompletes, 1);
        EXPECT_EQ(firstFails, 0);
        EXPECT_EQ(completes, 0) << "a refused request is never paid";
        EXPECT_FALSE(backFromAd());
        run.RunSeconds(1);
        EXPECT_EQ(firstCompletes, 1);
        if (next) {
            ShowReward();  // once paid, the next request shows and pays its own
            EXPECT_EQ(next->shows, 1);
            next->OnAdFullScreenContentClosed();
            Deliver();
            run.RunSeconds(0.6);
            EXPECT_EQ(completes, 1);
            EXPECT_EQ(firstCompletes, 1);
        }
    }
}

// A video that failed to open owes nothing: the next request shows its ad.
TEST_F(AdsTest, AfterAFailedOpenTheNextRequestShows) {
    auto ad = sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    ShowReward();
    ad->OnAdFullScreenContentFailed(sdk::AdError(1, "fake", "Cannot open."));
    Deliver();
    EXPECT_EQ(fails, 1);
    // The failed open has already started a new load, and this answers it. Without that load Fill
    // would answer the old one a second time.
    auto next = sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    ShowReward();
    EXPECT_EQ(next->shows, 1);
    next->OnAdFullScreenContentClosed();
    Deliver();
    run.RunSeconds(0.6);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(fails, 1);
}

TEST_F(AdsTest, RewardThatFailsToOpenRunsFailAndLoadsAgain) {
    auto ad = sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    ShowReward();
    const int loadsBefore = sdk.Count("rewarded");
    ad->OnAdFullScreenContentFailed(sdk::AdError(1, "fake", "Cannot open."));
    // The handler only passes the report on; the failure action waits for the frame that Deliver
    // runs.
    EXPECT_EQ(fails, 0);
    Deliver();
    EXPECT_EQ(fails, 1);
    EXPECT_EQ(completes, 0);
    EXPECT_FALSE(backFromAd());
    EXPECT_EQ(sdk.Count("rewarded"), loadsBefore + 1);
}

TEST_F(AdsTest, RewardTheSdkRefusesToShowFailsAtOnce) {
    auto ad = sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    // The ad was accepted while it could be shown and turns unshowable afterwards, as an expired
    // one might. The facade therefore has to ask CanShowAd at the time of the request, and no
    // frame runs before the failure is checked.
    ad->canShow = false;
    ShowReward();
    EXPECT_EQ(ad->shows, 0);
    EXPECT_EQ(fails, 1);
}

// ---------------------------------------------------------------- interstitial

TEST_F(AdsTest, ShowInterWithNothingLoadedLogsTheErrorAndClearsBackFromAd) {
    ads().ShowInter("victory");
    EXPECT_FALSE(backFromAd());
    // The first call passes no close action and the second does. Both write the same error line,
    // and LogTexts returns the two together because nothing drained the log in between.
    ads().ShowInter("victory", [this] { ++closes; });
    EXPECT_EQ(closes, 1) << "the close action runs inside the call";
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"E Interstitial ad is not ready yet.",
                                                    "E Interstitial ad is not ready yet."}));
}

TEST_F(AdsTest, AfterAnInterstitialClosesANewLoadStartsBeforeTheCloseAction) {
    for (bool closed : {true, false}) {
        SCOPED_TRACE(closed ? "closed" : "failed to open");
        auto ad = sdk.Fill<fake::Interstitial>("interstitial");
        Deliver();
        // The count is taken inside the close action, so it shows what had happened by then. With
        // 1 load before the show it must read 2; had the action run first it would read 1, and -1
        // would mean it never ran.
        int loadsSeen = -1;
        const int loadsBefore = sdk.Count("interstitial");
        ads().ShowInter("victory", [&] { loadsSeen = sdk.Count("interstitial"); });
        // The flag is raised by the show call itself, before the network has reported anything,
        // and is down again once the end of the ad has been handled.
        EXPECT_TRUE(backFromAd());
        EXPECT_EQ(ad->shows, 1);
        if (closed) ad->OnAdFullScreenContentClosed();
        else ad->OnAdFullScreenContentFailed(sdk::AdError(1, "fake", "Cannot open."));
        Deliver();
        EXPECT_EQ(loadsSeen, loadsBefore + 1);
        EXPECT_TRUE(ad->destroyed) << "the shown ad is dropped for the new one";
        EXPECT_FALSE(backFromAd());
    }
}

// ---------------------------------------------------------------- log lines

TEST_F(AdsTest, EveryEventWritesItsLineWordForWord) {
    auto inter = sdk.Fill<fake::Interstitial>("interstitial");
    auto reward = sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    ads().ShowInter("victory");
    // The rewarded ad has to be shown before the cases run, because the fake receives its earned
    // callback only in Show; calling it while empty would throw.
    ShowReward();
    Log::Clear();
    const sdk::AdError error(1, "fake", "Cannot open.");
    const std::string e = error.ToString();
    struct Case {
        std::function<void()> raise;
        std::string line;
    };
    // The prefix is the level as LogTexts writes it. The amount of -3000000000 does not fit in 32
    // bits, so a narrowed value would print differently, and 10 next to 2.5 checks that a whole
    // amount prints without a fraction.
    std::vector<Case> cases{
        {[&] { inter->OnAdPaid(sdk::AdValue{1500, "USD"}); }, "I Interstitial ad paid 1500 USD."},
        {[&] { inter->OnAdImpressionRecorded(); }, "I Interstitial ad recorded an impression."},
        {[&] { inter->OnAdClicked(); }, "I Interstitial ad was clicked."},
        {[&] { inter->OnAdFullScreenContentOpened(); }, "I Interstitial ad full screen content opened."},
        {[&] { reward->OnAdPaid(sdk::AdValue{-3000000000LL, "EUR"}); }, "I Rewarded ad paid -3000000000 EUR."},
        {[&] { reward->OnAdImpressionRecorded(); }, "I Rewarded ad recorded an impression."},
        {[&] { reward->OnAdClicked(); }, "I Rewarded ad was clicked."},
        {[&] { reward->OnAdFullScreenContentOpened(); }, "I Rewarded ad full screen content opened."},
        {[&] { reward->earned(sdk::Reward{"coins", 10}); }, "I Rewarded ad rewarded the user. Type: coins, amount: 10."},
        {[&] { reward->earned(sdk::Reward{"gems", 2.5}); }, "I Rewarded ad rewarded the user. Type: gems, amount: 2.5."},
    };
    for (const auto& c : cases) {
        c.raise();
        Deliver();
        // LogTexts empties the log on each call, so the comparison demands exactly one line per
        // event and nothing left over from the one before.
        EXPECT_EQ(LogTexts(), std::vector<std::string>{c.line});
    }
    // The end of an ad writes two lines in a fixed order, first the outcome and then the new load.
    // The loads started here and by the failure below are the ones answered further down.
    inter->OnAdFullScreenContentClosed();
    Deliver();
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"I Interstitial ad full screen content closed.",
                                                    "I Loading the interstitial ad."}));
    reward->OnAdFullScreenContentFailed(error);
    Deliver();
    EXPECT_EQ(LogTexts(), (std::vector<std::string>{"E Rewarded ad failed to open full screen content with error : " + e,
                                                    "I Loading the rewarded ad."}));
    // Both answers wait for the same frame and must be logged in the order they were given. The
    // old rewarded ad can supply the expected response text because every fake ad returns the same
    // response info.
    sdk.Fail("interstitial", error);
    sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{"E interstitial ad failed to load an ad with error : " + e,
                                        "I Rewarded ad loaded with response : " + reward->GetResponseInfo().ToString()}));
}

TEST_F(AdsTest, InterstitialLoadAndShowLines) {
    auto inter = sdk.Fill<fake::Interstitial>("interstitial");
    Deliver();
    ads().ShowInter("victory");
    // Two reports are queued before one frame. The expected lines show that the first is handled
    // to its end, including the new interstitial load, before the rewarded failure is logged.
    inter->OnAdFullScreenContentFailed(sdk::AdError(4, "fake", "Gone."));
    sdk.Fail("rewarded", sdk::AdError(3, "fake", "No fill."));
    Deliver();
    EXPECT_EQ(LogTexts(),
              (std::vector<std::string>{
                  "I Interstitial ad loaded with response : " + inter->GetResponseInfo().ToString(),
                  "I Showing interstitial ad.",
                  "E Interstitial ad failed to open full screen content with error : " + sdk::AdError(4, "fake", "Gone.").ToString(),
                  "I Loading the interstitial ad.",
                  "E Rewarded ad failed to load an ad with error : " + sdk::AdError(3, "fake", "No fill.").ToString(),
              }));
}

// ---------------------------------------------------------------- retried loads

// Regression: a single failed load used to leave the format unavailable for the whole run.
TEST_F(AdsTest, FailedLoadIsRetriedAfterAGrowingWaitOfRealTime) {
    Time::timeScale = 0;  // real time: a stopped game still retries
    const int first = sdk.Count("rewarded");
    // The wait doubles from 2 s to 32 s; the next step would be 64 s but is capped at 60 s, and
    // the repeated 60 shows that it stays there.
    for (double wait : {2.0, 4.0, 8.0, 16.0, 32.0, 60.0, 60.0}) {
        SCOPED_TRACE(wait);
        const int before = sdk.Count("rewarded");
        sdk.Fail("rewarded");
        Deliver();
        // A request made during the wait fails but must not start a load of its own: the count
        // checked at the end of the wait still equals the one taken before the failure.
        ShowReward();
        EXPECT_EQ(fails, 1) << "while no ad is held a request fails at once";
        fails = 0;
        // The runs stop just before and just after the retry is due. For a wait of 2 s there is no
        // new load at 1.9 s and exactly one at 2.1 s.
        run.RunSeconds(wait - 0.1);
        EXPECT_EQ(sdk.Count("rewarded"), before);
        run.RunSeconds(0.2);
        EXPECT_EQ(sdk.Count("rewarded"), before + 1);
    }
    EXPECT_EQ(sdk.Count("rewarded"), first + 7);
    sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    // A successful load starts no other, so the next one is asked for by hand and then made to
    // fail. Its retry comes within 2.1 s; had the waits not started over, it would take 60 s.
    ads().reward->LoadRewardedAd();  // a fresh start of the waits after a success
    sdk.Fail("rewarded");
    Deliver();
    const int before = sdk.Count("rewarded");
    run.RunSeconds(2.1);
    EXPECT_EQ(sdk.Count("rewarded"), before + 1);
}

TEST_F(AdsTest, AnswerOfASupersededLoadIsDropped) {
    // This has to be a copy: Latest returns a reference into the list of loads, and the load
    // started on the next line may move that list. The copy also keeps the older callback within
    // reach.
    const fake::Load stale = sdk.Latest("interstitial");
    ads().inter->LoadInterstitialAd();
    auto fresh = sdk.Fill<fake::Interstitial>("interstitial");
    auto old = std::make_shared<fake::Interstitial>();
    // The older load answers last, with a valid ad. The ad already held must stay, and the late
    // one must be destroyed since nobody will show it.
    stale.answer(old, std::nullopt);
    Deliver();
    EXPECT_EQ(ads().inter->interstitialAd, fresh);
    EXPECT_TRUE(old->destroyed);
}

// ---------------------------------------------------------------- app-open and banner

// Fault pinned: a network that never reported a video's close left every later rewarded
// request refused for the rest of the run. Two minutes of nothing from a shown video count as
// its close; any report starts the two minutes again; a close reported late pays nothing more.
TEST_F(AdsTest, ARewardedVideoSilentForTwoMinutesCountsAsClosed) {
    struct Case {
        const char* what;
        double reportAt;  // seconds after the show of a report short of the close; < 0: none
        double silentFor;  // when it counts as closed, after the show
    };
    // The silence is measured from the last report, not from the show: a report at 0.1 s moves the
    // limit to 120.1 s and one at 60 s moves it to 180 s.
    for (Case c : {Case{"no report at all", -1, 120}, Case{"opened, then nothing", 0.1, 120.1},
                   Case{"earned after a minute", 60, 180}}) {
        SCOPED_TRACE(c.what);
        completes = fails = 0;
        auto ad = sdk.Fill<fake::Rewarded>("rewarded");
        Deliver();
        const int loads = sdk.Count("rewarded");
        ShowReward();
        ASSERT_EQ(ad->shows, 1);
        double at = 0;
        if (c.reportAt >= 0) {
            run.RunSeconds(c.reportAt);
            at = c.reportAt;
            // An early report stands for the opening and a late one for the earned reward. Either
            // restarts the two minutes, as neither of them ends the video.
            if (c.reportAt < 1) ad->OnAdFullScreenContentOpened();
            else ad->earned(sdk::Reward{"coins", 10});
            Deliver();
        }
        // This stops half a second short of the limit; in the last case it runs 180 - 60 - 0.5 =
        // 119.5 s.
        run.RunSeconds(c.silentFor - at - 0.5);
        EXPECT_EQ(sdk.Count("rewarded"), loads) << "still waiting";
        EXPECT_FALSE(ad->destroyed);
        // The 1.2 s covers the remaining half second of silence and then the half second between a
        // close and its completion, so both the new load and the payment can be checked.
        run.RunSeconds(1.2);
        EXPECT_EQ(sdk.Count("rewarded"), loads + 1) << "counted as closed: the next video loads";
        EXPECT_TRUE(ad->destroyed);
        EXPECT_TRUE(Log::Contains("Rewarded ad reported nothing for 120 s; counted as closed."));
        EXPECT_EQ(completes, 1) << "a shown video owes its reward";
        // The test's pointer keeps the ad alive after the facade has destroyed it, so the late
        // report can still be raised. The count of completions must not move.
        ad->OnAdFullScreenContentClosed();  // the close, too late
        Deliver();
        run.RunSeconds(1);
        EXPECT_EQ(completes, 1);
        auto next = sdk.Fill<fake::Rewarded>("rewarded");
        Deliver();
        ShowReward();
        EXPECT_EQ(next->shows, 1) << "the next request is served";
        next->OnAdFullScreenContentClosed();
        Deliver();
        // Running past the half second pays this request too, so the next case starts with nothing
        // owed and its request is not refused.
        run.RunSeconds(1);
        EXPECT_EQ(fails, 0);
    }
}

// While a full-screen ad is on screen the game's music and sounds are not heard, whichever
// format and however it ends.
TEST_F(AdsTest, TheGameIsSilentWhileAFullScreenAdIsOnScreen) {
    auto open = sdk.Fill<fake::AppOpen>("app_open");
    auto inter = sdk.Fill<fake::Interstitial>("interstitial");
    auto reward = sdk.Fill<fake::Rewarded>("rewarded");
    // All three formats are loaded up front, and the ads are then shown one after another, each
    // ended before the next begins, so one ad's mute cannot hide a missing one.
    Deliver();
    auto muted = [&] { return engine.audio().muted(); };
    ads().ShowInter("victory", {});
    EXPECT_FALSE(muted()) << "silent from the moment the network says it is on screen";
    inter->OnAdFullScreenContentOpened();
    Deliver();
    EXPECT_TRUE(muted());
    inter->OnAdFullScreenContentClosed();
    Deliver();
    EXPECT_FALSE(muted());

    ShowReward();
    reward->OnAdFullScreenContentOpened();
    Deliver();
    EXPECT_TRUE(muted());
    reward->OnAdFullScreenContentFailed(sdk::AdError(1, "fake", "Gone."));
    Deliver();
    EXPECT_FALSE(muted()) << "a failure ends it too";

    // The app-open wait starts with this report, so 3.1 s later the ad comes up by itself. The
    // rewarded failure has been handled by then and no longer holds it back.
    sdk.initialised(sdk::InitializationStatus{});
    Deliver();
    run.RunSeconds(3.1);
    ASSERT_EQ(open->shows, 1);
    open->OnAdFullScreenContentOpened();
    Deliver();
    EXPECT_TRUE(muted());
    open->OnAdFullScreenContentClosed();
    Deliver();
    EXPECT_FALSE(muted());
}

TEST_F(AdsTest, AppOpenFollowsInitialisationAfterThreeSecondsOfGameTime) {
    auto open = sdk.Fill<fake::AppOpen>("app_open");
    sdk.initialised(sdk::InitializationStatus{});
    Deliver();
    Time::timeScale = 0;
    // Four seconds of real time would be enough for the three-second wait if it ran on real time.
    // Once the clock moves again, 2.9 s and then 0.2 s bracket the three seconds of game time.
    run.RunSeconds(4);
    EXPECT_EQ(open->shows, 0) << "game time stands still";
    Time::timeScale = 1;
    run.RunSeconds(2.9);
    EXPECT_EQ(open->shows, 0);
    run.RunSeconds(0.2);
    EXPECT_EQ(open->shows, 1);
}

TEST_F(AdsTest, AppOpenNeverShowsWhileAFullScreenAdIsPending) {
    auto open = sdk.Fill<fake::AppOpen>("app_open");
    auto reward = sdk.Fill<fake::Rewarded>("rewarded");
    sdk.initialised(sdk::InitializationStatus{});
    Deliver();
    ShowReward();
    // The start-up show falls due at 3 s, while the rewarded video is still on screen, and the
    // return to the foreground is a second occasion. Both have to be passed over.
    run.RunSeconds(3.5);
    AdmobOpenApp::OnApplicationForeground();
    EXPECT_EQ(open->shows, 0);
    reward->OnAdFullScreenContentClosed();
    Deliver();
    // The video counts as pending until its completion has been paid half a second after the
    // close, so the run goes past that point before the app-open ad is tried again.
    run.RunSeconds(0.6);
    ASSERT_EQ(completes, 1);
    AdmobOpenApp::OnApplicationForeground();
    EXPECT_EQ(open->shows, 1) << "back in the game, the app-open ad shows again";
    AdmobOpenApp::OnApplicationForeground();
    EXPECT_EQ(open->shows, 1) << "not twice while it is on screen";
}

TEST_F(AdsTest, BannerShowsOnTheMenuScreensUntilHidden) {
    for (int n = 0; n <= 5; ++n) engine.scenes().Register(n, [] {});
    ASSERT_EQ(sdk.banners.size(), 1u);
    auto banner = sdk.banners[0];
    banner->OnBannerAdLoaded();
    struct Case {
        int scene;
        bool shown;
    };
    // TestSettings lists scenes 1 to 4 for the banner, so 5 and 0 lie just outside the list on
    // either side. The order makes the banner go from hidden to shown and back again.
    for (Case c : {Case{5, false}, Case{1, true}, Case{0, false}, Case{4, true}}) {
        engine.scenes().LoadScene(c.scene);
        run.RunFrames(1);
        EXPECT_EQ(banner->shown, c.shown) << "scene " << c.scene;
    }
    ads().HideBanner();
    EXPECT_TRUE(banner->destroyed);
    // Scene 2 is on the banner's list, so a banner that was only hidden, or one made anew for each
    // screen, would come back here.
    engine.scenes().LoadScene(2);
    run.RunFrames(1);
    EXPECT_EQ(sdk.banners.size(), 1u) << "a hidden banner stays gone";
}

}  // namespace
