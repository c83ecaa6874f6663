// The daily reward: a later calendar day than the last claim offers the next day of the
// seven-day cycle (a profile from before the dates knows only the day of the month).
#include "MenuFixture.h"
#include "content/menus/DailyContent.h"

namespace menutest {
namespace {

using content::menus::kDailyCycle;
using DailyRewardTest = MenuTest;

int ClaimedMarks(const MenuTest& t) {
    int n = 0;
    for (int i = 0; i < 7; ++i) n += t.Get("Confirm" + std::to_string(i))->activeSelf();
    return n;
}

TEST_F(DailyRewardTest, WhetherTheHomeScreenOffersADayAndWhichOne) {
    struct Case {
        const char* what;
        int claimed, lastDay;  // AmountGotDaily, DayGotDailyLast; claimed -1 leaves a fresh profile
        DateTime now;
        const char* caption;   // nullptr: no popup
        int marks;
    };
    const Case cases[] = {
        {"fresh profile", -1, 0, {2026, 3, 5, 9, 0, 0}, "DAY 1", 0},
        {"same day again", 2, 5, {2026, 3, 5, 23, 59, 0}, nullptr, 2},
        {"next day", 2, 5, {2026, 3, 6, 0, 0, 1}, "DAY 3", 2},
        {"missed days keep the cycle", 3, 5, {2026, 3, 20, 8, 0, 0}, "DAY 4", 3},
        {"seventh day", 6, 4, {2026, 3, 5, 8, 0, 0}, "DAY 7", 6},
        {"same day of the next month", 1, 5, {2026, 4, 5, 8, 0, 0}, nullptr, 1},
        {"the day after, next month", 1, 5, {2026, 4, 6, 8, 0, 0}, "DAY 2", 1},
        {"31 January to 1 February", 4, 31, {2026, 2, 1, 0, 0, 0}, "DAY 5", 4},
        // A damaged count (outside the seven days) used to read past the cycle's lists.
        {"damaged count starts the cycle over", 9, 4, {2026, 3, 5, 8, 0, 0}, "DAY 1", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.DeleteAll();
        if (c.claimed >= 0) {
            GameManager::SetAmountGotDaily(c.claimed);
            GameManager::SetDayGotDailyLast(c.lastDay);
        }
        Clock::Set(c.now);
        Open(kHomeScene);
        EXPECT_EQ(Shown("DetailRewardDaily/Reward"), c.caption != nullptr);
        EXPECT_EQ(Shown("DetailRewardDaily"), c.caption != nullptr);
        if (c.caption) {
            EXPECT_EQ(Text("AmountDayRewardText"), c.caption);
        }
        EXPECT_EQ(ClaimedMarks(*this), c.marks);
    }
}

TEST_F(DailyRewardTest, ConfirmingPaysTheDayStoresTheClaimAndMarksIt) {
    Open(kHomeScene);
    ASSERT_EQ(kDailyCycle[0].kind, 0);  // the first day pays coins
    EXPECT_EQ(Text("AmountRewardText"), std::to_string(kDailyCycle[0].amount));
    EXPECT_EQ(Sprite("IconRewardImage"), "icon_coin");
    Tap("ButtonComfirm");
    EXPECT_EQ(GameManager::Coin(), 200 + kDailyCycle[0].amount);
    for (const char* label : {"CoinFreeText", "CoinSpinText", "CoinRewardDailyText"})
        EXPECT_EQ(Text(label), std::to_string(200 + kDailyCycle[0].amount));
    EXPECT_EQ(GameManager::AmountGotDaily(), 1);
    EXPECT_EQ(GameManager::DayGotDailyLast(), 5);
    EXPECT_FALSE(Shown("DetailRewardDaily/Reward"));
    EXPECT_TRUE(Shown("Confirm0"));
    // The claim used to leave the marker up until the DAILY button was pressed.
    EXPECT_FALSE(Shown("RedNotiDaily"));
    EXPECT_EQ(store.GetInt("RedNotiDaily"), 1);

    Open(kHomeScene);  // same day: the marks, no popup, no marker
    EXPECT_FALSE(Shown("DetailRewardDaily"));
    EXPECT_FALSE(Shown("RedNotiDaily"));
    EXPECT_EQ(ClaimedMarks(*this), 1);
}

TEST_F(DailyRewardTest, TheSeventhClaimWrapsTheCycleToTheFirstDay) {
    GameManager::SetAmountGotDaily(6);
    GameManager::SetDayGotDailyLast(4);
    Open(kHomeScene);
    const int gems = GameManager::Gem();
    Tap("ButtonComfirm");
    ASSERT_EQ(kDailyCycle[6].kind, 1);
    EXPECT_EQ(GameManager::Gem(), gems + kDailyCycle[6].amount);
    EXPECT_EQ(Text("GemRewardDailyText"), std::to_string(gems + kDailyCycle[6].amount));
    EXPECT_EQ(GameManager::AmountGotDaily(), 0);
    EXPECT_EQ(ClaimedMarks(*this), 7);

    Clock::Set({2026, 3, 6, 9, 0, 0});
    Open(kHomeScene);
    EXPECT_EQ(Text("AmountDayRewardText"), "DAY 1");
    EXPECT_EQ(ClaimedMarks(*this), 0);
}

TEST_F(DailyRewardTest, LeavingWithThePopupOpenStoresNothing) {
    Open(kHomeScene);
    Open(kHomeScene);
    EXPECT_EQ(Text("AmountDayRewardText"), "DAY 1");
    EXPECT_EQ(GameManager::AmountGotDaily(), 0);
    EXPECT_EQ(GameManager::DayGotDailyLast(), 0);
}

TEST_F(DailyRewardTest, TheMarkerHidesOnceOpenedAndReturnsOnANewDay) {
    ClaimedToday();
    Open(kHomeScene);
    EXPECT_TRUE(Shown("RedNotiDaily"));
    Tap("RewardDailyButton");
    EXPECT_TRUE(Shown("DetailRewardDaily"));
    EXPECT_FALSE(Shown("RedNotiDaily"));
    EXPECT_EQ(Int("RedNotiDaily"), 1);
    Tap("DetailRewardDaily/Card/BackButton");
    EXPECT_FALSE(Shown("DetailRewardDaily"));
    Open(kHomeScene);
    EXPECT_FALSE(Shown("RedNotiDaily"));
    Clock::Set({2026, 3, 6, 9, 0, 0});
    Open(kHomeScene);
    EXPECT_TRUE(Shown("RedNotiDaily"));
    EXPECT_EQ(Int("RedNotiDaily"), 0);
}

// Fault pinned: days were told apart by their day of the month, so a claim on 5 March hid the
// reward of 5 April, and a clock moved back and forth (5, 4, 5, 4, 5 March) offered the reward
// and a fresh day of spins at every start of the home screen.
TEST_F(DailyRewardTest, DaysAreCalendarDatesAndAClockSetBackGrantsNoDayAgain) {
    struct Start {
        DateTime at;
        bool newDay;  // the daily popup opens and the spin starts a day
    };
    const Start starts[] = {
        {{2026, 3, 5, 9, 0, 0}, true},   {{2026, 3, 4, 9, 0, 0}, false}, {{2026, 3, 5, 10, 0, 0}, false},
        {{2026, 3, 4, 11, 0, 0}, false}, {{2026, 3, 5, 12, 0, 0}, false}, {{2026, 4, 5, 9, 0, 0}, true},
        {{2026, 4, 5, 20, 0, 0}, false}, {{2027, 4, 5, 9, 0, 0}, true},
    };
    int claims = 0;
    for (const Start& s : starts) {
        SCOPED_TRACE(s.at.ToIso());
        Clock::Set(s.at);
        Open(kHomeScene);
        EXPECT_EQ(Shown("DetailRewardDaily/Reward"), s.newDay) << "daily popup";
        EXPECT_EQ(Int("NumberSpin"), s.newDay ? 1 : 0) << "a fresh day of spins";
        if (Shown("DetailRewardDaily/Reward")) {
            Tap("ButtonComfirm");
            ++claims;
        }
        store.SetInt("NumberSpin", 0);  // the day's turn is used
    }
    EXPECT_EQ(claims, 3);
    EXPECT_EQ(GameManager::AmountGotDaily(), 3);
}

}  // namespace
}  // namespace menutest
