// The video offers of the free gifts panel (home screen) and of the shop: pay on confirmation,
// 20-minute cooldowns kept in the profile and resumed through the profile clock.
#include "MenuFixture.h"
#include "menus/FreeManager.h"
#include "menus/ShopManager.h"
#include "menus/VideoCooldown.h"

namespace menutest {
namespace {

// One row holds all that differs between the two panels, so each test runs its steps on both.
// Offers are numbered 0 to 2 for coin, gem and bean, and that number indexes the arrays and ends
// the button names and keys.
struct Panel {
    const char* name;
    int scene;
    const char* open;    // the button that shows the panel ("" when the scene is the panel)
    const char* button;  // offer button prefix
    // Prefixes of the profile keys for each offer: status is 1 while it cools, timeLive holds the
    // seconds left, and timeNow the moment at which they were counted.
    const char* status;
    const char* timeLive;
    const char* timeNow;
    const char* amountLabel;
    const char* confirm;
    int amounts[3];
    const char* labels[3];  // coin, gem, bean label of the scene
};

const Panel kFree{"free gifts", kHomeScene, "OpenFree", "FreeButton_", "Status", "TimeLive", "TimeNow",
                  "Free/Reward/Card/RewardText", "Free/Reward/Card/ConfirmButton", {300, 2, 2},
                  {"CoinFreeText", "GemFreeText", "BeanFreeText"}};
// The shop has keys of its own, so a cooldown there does not touch the matching free gift.
const Panel kShop{"shop", kShopScene, "", "VideoButton_", "StatusShop", "TimeLiveShop", "TimeNowShop",
                  "RewardAmountText", "ConfirmVideoButton", {200, 1, 2}, {"CoinText", "GemText", "BeanText"}};
const Panel kPanels[] = {kFree, kShop};

const char* const kIcons[] = {"icon_coin", "icon_gem", "icon_bean"};

// Key("StatusShop", 1) gives "StatusShop1".
std::string Key(const char* base, int slot) { return base + std::to_string(slot); }

struct VideoOfferTest : MenuTest {
    VideoOfferTest() { ClaimedToday(); }

    // The free gifts lie on a panel of the home scene that must be opened by its button, while the
    // shop is a scene by itself.
    void Enter(const Panel& p) {
        Open(p.scene);
        if (*p.open) Tap(p.open);
    }
    int Balance(int slot) const {
        return slot == 0 ? GameManager::Coin() : slot == 1 ? GameManager::Gem() : GameManager::Bean();
    }
    // A cooldown left at `stamp` with `left` seconds to go.
    void CoolingSince(const Panel& p, int slot, DateTime stamp, int left) {
        store.SetInt(Key(p.status, slot), 1);
        store.SetInt(Key(p.timeLive, slot), left);
        // The stamp is built from month to second without the year, which is why it can step back
        // at new year.
        store.SetInt(Key(p.timeNow, slot), GameManager::ConvertTime(stamp.month, stamp.day, stamp.hour, stamp.minute, stamp.second));
    }
    // Reads the manager of the panel's own scene, so that scene must be open. The same holds for
    // Cooling.
    int Remaining(const Panel& p, int slot) const {
        return p.scene == kHomeScene ? FreeManager::instance->TimeLive[static_cast<size_t>(slot)]
                                     : ShopManager::instance->TimeLive[static_cast<size_t>(slot)];
    }
    bool Cooling(const Panel& p, int slot) const {
        return p.scene == kHomeScene ? FreeManager::instance->status[static_cast<size_t>(slot)]
                                     : ShopManager::instance->status[static_cast<size_t>(slot)];
    }
};

TEST_F(VideoOfferTest, FirstStartWritesTheNineKeysAndEveryOfferIsAvailable) {
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        Open(p.scene);
        for (int i = 0; i < 3; ++i) {
            // Three prefixes for three offers make the nine keys of a panel. HasKey is asked as
            // well as the value, so a default of 0 cannot pass for a written key.
            for (const char* base : {p.status, p.timeLive, p.timeNow}) {
                EXPECT_TRUE(store.HasKey(Key(base, i)));
                EXPECT_EQ(Int(Key(base, i)), 0);
            }
            EXPECT_FALSE(Cooling(p, i));
        }
    }
    EXPECT_EQ(Int("RedNotiFree"), 0);
}

TEST_F(VideoOfferTest, AVideoStartsTheCooldownAndConfirmationPays) {
    VideosComplete();
    for (const Panel& p : kPanels) {
        for (int slot = 0; slot < 3; ++slot) {
            SCOPED_TRACE(std::string(p.name) + " offer " + std::to_string(slot));
            Enter(p);
            // In the shop each offer has its own tab, which must be open before its button can be
            // tapped.
            if (p.scene == kShopScene) Tap("OpenShop_" + std::to_string(slot));
            const int before = Balance(slot);
            Tap(p.button + std::to_string(slot));
            EXPECT_EQ(Text(p.amountLabel), std::to_string(p.amounts[slot]));
            EXPECT_EQ(Sprite(p.scene == kHomeScene ? "Free/Reward/Card/RewardImage" : "Reward/Card/RewardImage"), kIcons[slot]);
            EXPECT_EQ(Int(Key(p.status, slot)), 1);
            EXPECT_EQ(Balance(slot), before);  // nothing until confirmed
            // The result is dropped on purpose: it takes away the sounds made so far, so the count
            // below covers the confirmation only.
            Sounds();
            Tap(p.confirm);
            EXPECT_EQ(Count(Sounds(), "Success"), 1);
            EXPECT_EQ(Balance(slot), before + p.amounts[slot]);
            EXPECT_EQ(Text(p.labels[slot]), std::to_string(before + p.amounts[slot]));
        }
    }
    EXPECT_EQ(Int("RedNotiFree"), 1);
}

// Pins the watched video lost by leaving within the half second before its completion: the
// popup then opened under the next scene's loading screen (or not at all) and nothing was paid.
// Whatever the player does next, the video pays its offer once and starts its cooldown.
TEST_F(VideoOfferTest, AWatchedVideoIsPaidOnceWhateverThePlayerDoesNext) {
    // The three moments at which the completion can arrive around a scene change. Each has its own
    // way of losing or doubling the payment.
    enum When { AfterTheSceneIsGone, UnderTheLoadingScreen, PopupLeftOpen };
    const std::pair<When, const char*> whens[] = {{AfterTheSceneIsGone, "completes after the scene is gone"},
                                                  {UnderTheLoadingScreen, "completes under the loading screen"},
                                                  {PopupLeftOpen, "popup left open"}};
    // A list and not a single callback, so that the test can also check that one tap asked for
    // exactly one video.
    std::vector<std::function<void()>> owed;
    videos = [&owed](std::function<void()> complete, std::function<void()>) {
        owed.push_back(std::move(complete));
    };
    for (const Panel& p : kPanels) {
        for (auto [when, what] : whens) {
            // Each case takes another offer, so coin, gem and bean are all paid this way on both
            // panels.
            const int slot = when == PopupLeftOpen ? 2 : when == UnderTheLoadingScreen ? 1 : 0;
            SCOPED_TRACE(std::string(p.name) + ": " + what);
            // Wiping the profile also drops what the constructor set up, so ClaimedToday is called
            // again. Without the clear, the count of owed videos would carry over from the last
            // case.
            store.DeleteAll();
            ClaimedToday();
            owed.clear();
            Enter(p);
            if (p.scene == kShopScene) Tap("OpenShop_" + std::to_string(slot));
            const int before = Balance(slot);
            Tap(p.button + std::to_string(slot));
            ASSERT_EQ(owed.size(), 1u);
            // Completing before the player leaves opens the popup, which is then never confirmed.
            if (when == PopupLeftOpen) owed[0]();
            LoadScene::instance->LoadingSceneIsDone(kLevelScene);  // the player leaves
            // Two frames let the scene change begin without finishing it, so the completion below
            // arrives in between.
            run.RunFrames(2);
            if (when == UnderTheLoadingScreen) owed[0]();
            ASSERT_TRUE(ReachScene(kLevelScene));
            if (when == AfterTheSceneIsGone) owed[0]();
            // Nobody has tapped the confirm button in any of the cases, yet the offer must be paid
            // by now.
            EXPECT_EQ(Balance(slot), before + p.amounts[slot]);
            EXPECT_EQ(Int(Key(p.status, slot)), 1);
            // The margin of 5 seconds allows for the time counted down since the video ended.
            EXPECT_GT(Int(Key(p.timeLive, slot)), cooldown::kSeconds - 5);
            // Coming back must resume the cooldown without paying a second time, above all where
            // the popup was left open.
            Enter(p);
            EXPECT_TRUE(Cooling(p, slot)) << "the cooldown resumes on return";
            EXPECT_EQ(Balance(slot), before + p.amounts[slot]) << "paid once";
        }
    }
}

TEST_F(VideoOfferTest, ACoolingOfferShowsItsTimeLeftAndPlaysNoVideo) {
    int shown = 0;
    videos = [&shown](std::function<void()> complete, std::function<void()>) {
        ++shown;
        complete();
    };
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        // The first tick comes as the panel opens and takes one second, so 45 is shown as 44.
        CoolingSince(p, 1, Clock::Now(), 45);
        Enter(p);
        if (p.scene == kShopScene) Tap("OpenShop_1");
        Tap(p.button + std::string("1"));
        EXPECT_EQ(Banner(), "The number of videos you can watch today remain: 44");
        if (p.scene == kShopScene) Tap("OpenShop_0");
        // Offer 0 is still free, so its first tap plays a video and starts a full cooldown. The
        // second tap finds it cooling and gets the message, again one second down: 20:00 becomes
        // 19:59.
        Tap(p.button + std::string("0"));
        Tap(p.confirm);
        Tap(p.button + std::string("0"));
        EXPECT_EQ(Banner(), "The number of videos you can watch today remain: 19:59");
        EXPECT_TRUE(Cooling(p, 1));  // the offers cool down independently
        EXPECT_FALSE(Cooling(p, 2));
    }
    // One video for each panel, from the first tap on offer 0. The taps on cooling offers played
    // none.
    EXPECT_EQ(shown, 2);
}

// A cooling offer used to say FREE or WATCH as if it could be taken, then stayed green with a
// timer on it: it is drawn disabled while it cools.
TEST_F(VideoOfferTest, ACoolingOfferButtonCountsItsTimeDownThenOffersAgain) {
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        // The two leading spaces belong to the label and are compared too.
        const std::string ready = p.scene == kHomeScene ? "  FREE" : "  WATCH";
        const std::string cooling = p.button + std::string("1");
        // With the first second taken on opening, 65 reads as 1:04.
        CoolingSince(p, 1, Clock::Now(), 65);
        Enter(p);
        if (p.scene == kShopScene) Tap("OpenShop_1");
        EXPECT_EQ(Text(cooling + "/Text"), "1:04");
        EXPECT_FALSE(Get(cooling + "/Video")->activeSelf());
        // The face of a ready offer is taken from offer 0 of the same panel, so the test does not
        // need to know either panel's artwork.
        const std::string readyFace = Sprite(p.button + std::string("0"));
        EXPECT_EQ(Sprite(cooling), "button_grey");
        EXPECT_NE(readyFace, "button_grey");
        EXPECT_EQ(Text(p.button + std::string("0/Text")), ready);
        EXPECT_TRUE(Get(p.button + std::string("0/Video"))->activeSelf());
        run.RunSeconds(1.0);
        EXPECT_EQ(Text(cooling + "/Text"), "1:03");
        // From 1:03, which is 63 seconds, 58 more leave 5. The 6 seconds after that run past zero,
        // so the button must have changed back.
        run.RunSeconds(58.0);
        EXPECT_EQ(Text(cooling + "/Text"), "0:05");
        run.RunSeconds(6.0);
        EXPECT_EQ(Text(cooling + "/Text"), ready);
        EXPECT_TRUE(Get(cooling + "/Video")->activeSelf());
        EXPECT_EQ(Sprite(cooling), readyFace) << "ready again, as authored";
        EXPECT_FALSE(Cooling(p, 1));
    }
}

TEST(OfferButtonTime, MinutesAndSecondsWithHoursOnlyWhenNeeded) {
    // Minutes are padded to two digits only behind an hour: 3725 seconds are 1 hour, 2 minutes and
    // 5 seconds, so "1:02:05", while 65 stays "1:05". A negative time reads as "0:00".
    const std::pair<int, const char*> cases[] = {{1200, "20:00"}, {1199, "19:59"}, {65, "1:05"}, {5, "0:05"},
                                                 {0, "0:00"},     {-3, "0:00"},    {3600, "1:00:00"}, {3725, "1:02:05"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(OfferButton::TimeLeft(seconds), text) << seconds;
}

TEST_F(VideoOfferTest, AFailedVideoShowsTheConnectionMessageAndChangesNothing) {
    VideosFail();
    for (const Panel& p : kPanels) {
        SCOPED_TRACE(p.name);
        Enter(p);
        Tap(p.button + std::string("0"));
        EXPECT_EQ(Banner(), "Check your internet connection or you have already watched enough for today");
        // A failure must not start the cooldown, or the player would wait without having been
        // offered a gift.
        EXPECT_EQ(Int(Key(p.status, 0)), 0);
        EXPECT_FALSE(Cooling(p, 0));
    }
    EXPECT_EQ(Int("RedNotiFree"), 1);  // opened, not changed by the failure
}

TEST_F(VideoOfferTest, ACooldownResumesThroughTheProfileClock) {
    struct Case {
        const char* what;
        DateTime stamp, now;
        int left;
        int remaining;  // after the first tick; 0: available at once
    };
    // The time away is taken off first and then one tick: 600 less 300 leaves 300, shown as 299.
    // In the second case 700 seconds have passed, more than the 600 left, so the offer is ready.
    // Where the clock has gone back nothing is taken off, and 600 becomes 599.
    const Case cases[] = {
        {"300 s later", {2026, 3, 5, 10, 0, 0}, {2026, 3, 5, 10, 5, 0}, 600, 299},
        {"past the end while away", {2026, 3, 5, 10, 0, 0}, {2026, 3, 5, 10, 11, 40}, 600, 0},
        // Mend: the profile clock steps back at these, which used to lock the offer for up to a year.
        {"end of a 31-day month", {2026, 1, 31, 23, 59, 0}, {2026, 2, 1, 0, 4, 0}, 600, 599},
        {"new year", {2026, 12, 31, 23, 59, 0}, {2027, 1, 1, 0, 4, 0}, 600, 599},
        {"clock set back by the player", {2026, 3, 5, 10, 0, 0}, {2026, 3, 5, 8, 0, 0}, 1200, 1199},
        {"end of February jumps ahead", {2026, 2, 28, 23, 59, 0}, {2026, 3, 1, 0, 1, 0}, 600, 0},
    };
    for (const Panel& p : kPanels) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.name) + ": " + c.what);
            store.DeleteAll();
            ClaimedToday();
            Clock::Set(c.stamp);
            CoolingSince(p, 2, c.stamp, c.left);
            // The clock moves on before the scene opens, because the time away is worked out when
            // the panel's manager starts.
            Clock::Set(c.now);
            Open(p.scene);
            EXPECT_EQ(Cooling(p, 2), c.remaining > 0);
            EXPECT_EQ(Int(Key(p.status, 2)), c.remaining > 0 ? 1 : 0);
            if (c.remaining > 0) {
                EXPECT_EQ(Remaining(p, 2), c.remaining);
                EXPECT_EQ(Int(Key(p.timeLive, 2)), c.remaining);  // the stored form is unchanged
                // The tick stamps the seconds left with the present moment, so the next resume
                // does not take off the same time twice.
                EXPECT_EQ(Int(Key(p.timeNow, 2)), GameManager::ConvertTime());
            }
        }
    }
}

TEST_F(VideoOfferTest, TheFreeGiftMarkerReturnsWhenACooldownEnds) {
    // In the profile 1 means the marker is hidden and 0 that it is shown.
    store.SetInt("RedNotiFree", 1);
    CoolingSince(kFree, 0, Clock::Now(), 2);
    CoolingSince(kFree, 1, Clock::Now(), 4);
    Open(kHomeScene);
    EXPECT_FALSE(Shown("RedNotiFree"));
    run.RunSeconds(2.1);
    EXPECT_TRUE(Shown("RedNotiFree"));
    EXPECT_EQ(Int("RedNotiFree"), 0);
    EXPECT_TRUE(Cooling(kFree, 1));
    // The second cooldown ends with the marker already back, which must leave it shown.
    run.RunSeconds(2.1);
    EXPECT_FALSE(Cooling(kFree, 1));
    EXPECT_TRUE(Shown("RedNotiFree"));
    EXPECT_EQ(Int("RedNotiFree"), 0);

    store.SetInt("RedNotiFree", 1);  // hidden, and a gift ran out while away
    // Stamped 700 seconds ago with 600 to go, this one ended 100 seconds before the scene opens,
    // so the marker must return at once and not wait for a tick.
    CoolingSince(kFree, 2, Clock::Now().AddSeconds(-700), 600);
    Open(kHomeScene);
    EXPECT_TRUE(Shown("RedNotiFree"));
    EXPECT_EQ(Int("RedNotiFree"), 0);
}

TEST_F(VideoOfferTest, TheShopOpensOnTheAskedTabAndReturnsToTheRecordedScene) {
    // Both values are static and outlive the scene change: the first picks the tab to open, the
    // second is where the back button leads.
    GameManager::IdShopReQuest = 2;
    GameManager::LastSceneShop = kLevelScene;
    Time::timeScale = 0;  // left a stopped battle
    Open(kShopScene);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Shown("StypeShop2"));
    EXPECT_FALSE(Shown("StypeShop0"));
    EXPECT_EQ(Sprite("OpenShop_2"), "tab_on");
    EXPECT_EQ(Sprite("OpenShop_0"), "tab_off");
    Sounds();
    Tap("OpenShop_2");  // already open: only the click
    EXPECT_EQ(Count(Sounds(), "ClickButton"), 1);
    EXPECT_TRUE(Shown("StypeShop2"));
    Tap("OpenShop_1");
    EXPECT_TRUE(Shown("StypeShop1"));
    EXPECT_FALSE(Shown("StypeShop2"));
    EXPECT_EQ(Sprite("OpenShop_2"), "tab_off");
    Tap("BackButton");
    EXPECT_TRUE(ReachScene(kLevelScene));
}

TEST_F(VideoOfferTest, TheFreeGiftsPanelLeadsToTheSpinAndTheShop) {
    Open(kHomeScene);
    Tap("OpenFree");
    Tap("SpinFreeButton");
    EXPECT_FALSE(Shown("Free"));
    EXPECT_TRUE(Shown("SpinObject"));
    Tap("SpinObject/Card/BackButton");
    Tap("OpenFree");
    Tap("Free/Card/OpenShop_0");
    ASSERT_TRUE(ReachScene(kShopScene));
    // Recorded on the way in, so that the shop's back button returns here.
    EXPECT_EQ(GameManager::LastSceneShop, kHomeScene);
}

}  // namespace
}  // namespace menutest
