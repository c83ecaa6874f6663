// The house network's policy through the real game: launches at the driver's clock, victories
// won with the pad and the skills, the ad state after each. The game asks for its adverts where
// its rules say; what is shown is the network's answer. Rewarded videos are never refused.
#include "Session.h"

namespace {
using namespace e2e;

// The first popups of the home screen out of the way.
void DismissHomePopups(Session& s) {
    if (s.Shown("DetailRewardDaily/Reward")) s.Click("ButtonComfirm");
    if (s.Shown("DetailRewardDaily")) s.Click("DetailRewardDaily/Card/BackButton");
}

// The full-screen advert on screen once a request has been answered and the fingers have been
// still: "none" when there is none, held or shown.
std::string AdvertAfterRequest(Session& s) {
    s.Step(60);
    const Json state = s.Cmd({{"cmd", "ad"}, {"action", "state"}});
    EXPECT_TRUE(state["held"].is_null()) << "nothing is still held a second later";
    return state["showing"].is_string() ? state["showing"].get<std::string>() : "none";
}

// The player waits out the countdown and closes it.
void CloseAdvert(Session& s) {
    s.Step(60 * 6);
    ASSERT_EQ(s.Cmd({{"cmd", "ad"}, {"action", "close"}})["ok"], true);
    s.Step(60);
}

// A free gift's video from the home screen: it shows whatever the policy, and pays.
void WatchAGift(Session& s, int gift) {
    SCOPED_TRACE("a rewarded video");
    const std::string button = "FreeButton_" + std::to_string(gift);
    ASSERT_TRUE(s.Click("OpenFree"));
    ASSERT_TRUE(s.Click(button));
    ASSERT_EQ(s.AdComes(), "rewarded") << "a rewarded video is never refused";
    CloseAdvert(s);
    ASSERT_TRUE(s.StepUntil([&] { return s.Shown("Free/Reward"); }, 120, 5));
    ASSERT_TRUE(s.Click("Free/Reward/Card/ConfirmButton"));
    ASSERT_TRUE(s.Click("CloseFree"));
}

TEST(AdPolicy, AppOpenAdvertsNeverOnTheFirstLaunchAndAtMostOneInFourHours) {
    struct Launch {
        const char* clock;
        bool appOpen;
        const char* why;
    };
    const Launch launches[] = {
        {"2026-12-23T10:00:00", false, "the profile's first launch"},
        {"2026-12-23T11:00:00", false, "within 4 hours of the first launch"},
        {"2026-12-23T14:01:00", true, "4 hours after the first launch"},
        {"2026-12-23T15:00:00", false, "an hour after the last one"},
        {"2026-12-23T18:02:00", true, "4 hours after the last one"},
    };
    TempProfile profile;
    int gift = 0;
    for (const Launch& l : launches) {
        SCOPED_TRACE(std::string(l.clock) + ": " + l.why);
        Session s(profile.path(), l.clock, "fill");
        ASSERT_TRUE(s.StepUntilScene(kHome));
        EXPECT_EQ(AdvertAfterRequest(s), l.appOpen ? "app_open" : "none");
        if (l.appOpen) {
            s.Step(2 * 60 + 5);
            EXPECT_TRUE(s.Shown("AdClose")) << "its close button within 2 s";
            ASSERT_EQ(s.Cmd({{"cmd", "ad"}, {"action", "close"}})["ok"], true);
            s.Step(30);
        }
        DismissHomePopups(s);
        WatchAGift(s, gift++ % 3);
        EXPECT_EQ(s.Cmd({{"cmd", "quit"}})["ok"], true);
        EXPECT_EQ(s.game.Wait(), 0);
    }
}

TEST(AdPolicy, InterstitialsFromTheThirdVictoryThreeMinutesApartAndNeverRightAfterAVideo) {
    struct Victory {
        double wait;            // clock seconds before what comes next
        bool video;             // a rewarded video watched at home, then
        double waitAfterVideo;  // clock seconds from its close to the battle
        bool interstitial;
        const char* why;
    };
    const Victory victories[] = {
        {0, false, 0, false, "the first victory"},
        {60, false, 0, false, "the second victory"},
        {60, false, 0, true, "the third victory"},
        {60, false, 0, false, "within 3 minutes of the last advert"},
        {200, false, 0, true, "3 minutes after it"},
        {0, true, 200, false, "the first after a rewarded video, though 3 minutes after it"},
        {200, false, 0, true, "the next, 3 minutes on"},
        {200, true, 0, false, "a rewarded video just before"},
        {10, false, 0, false, "within 3 minutes of that video"},
        {200, false, 0, true, "3 minutes on"},
    };
    Session s("fill");
    // Ten battles won for their ends alone: with the last hero of the roster, short ones.
    for (auto [key, value] : {std::pair{"UnlockHero6", 1}, std::pair{"IdHeroUnlock1", 6}, std::pair{"NumberHeroUnlock", 2},
                              std::pair{"HeroActive", 6}})
        ASSERT_EQ(s.Cmd({{"cmd", "pref_set"}, {"key", key}, {"int", value}})["ok"], true);
    ASSERT_TRUE(s.StepUntilScene(kHome));
    EXPECT_EQ(AdvertAfterRequest(s), "none") << "no app-open advert on the first launch";
    DismissHomePopups(s);
    int gift = 0, n = 0;
    bool onVictoryPanel = false;
    for (const Victory& v : victories) {
        SCOPED_TRACE("victory " + std::to_string(++n) + ": " + v.why);
        s.Cmd({{"cmd", "clock"}, {"advance", v.wait}});
        if (v.video) {
            if (onVictoryPanel) {
                ASSERT_TRUE(s.Click("Win/Card/HomeButton"));
                ASSERT_TRUE(s.StepUntilScene(kHome));
            }
            WatchAGift(s, gift++ % 3);
            onVictoryPanel = false;
            s.Cmd({{"cmd", "clock"}, {"advance", v.waitAfterVideo}});
        }
        if (onVictoryPanel) {
            ASSERT_TRUE(s.Click("Win/Card/ReplayButton"));
        } else {
            ASSERT_TRUE(s.Click("PlayButton"));
            ASSERT_TRUE(s.StepUntilScene(kLevelMap));
            ASSERT_TRUE(s.Click("LoadLevel_0"));
        }
        ASSERT_TRUE(s.StepUntil([&] { return s.Scene() == kBattle && s.Text("LevelText") == "Lv. 1" && !s.Shown("Load"); },
                                60 * 30));
        ASSERT_EQ(s.Fight(true, true), "Win");
        EXPECT_EQ(AdvertAfterRequest(s), v.interstitial ? "interstitial" : "none");
        if (v.interstitial) CloseAdvert(s);
        onVictoryPanel = true;
    }
    EXPECT_EQ(s.Int("AdVictories"), n);
    EXPECT_EQ(s.Cmd({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(s.game.Wait(), 0);
}

}  // namespace
