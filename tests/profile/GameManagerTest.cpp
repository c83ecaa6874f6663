// The player profile through GameManager's static face: the defaults a fresh profile holds, the
// unlocked-hero list, the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/ProfileSchema.h"

namespace {

// Exercises the static GameManager calls against a Profile that sits on a memory store, so each
// test can look at the raw keys beside the values returned. The fixture does not write the
// defaults itself; tests that need them stored call WriteDefaults. GameManager and Clock are
// global, so TearDown detaches the profile and puts the system clock back, or the next test would
// see a dead profile or a frozen time. List rebuilds the unlocked heroes from the stored count and
// the numbered entries.
struct ProfileTest : ::testing::Test {
    MemoryStore store;
    Profile profile{store};
    void SetUp() override { GameManager::Use(&profile); }
    void TearDown() override {
        GameManager::Use(nullptr);
        Clock::UseSystem();
    }
    std::vector<int> List() {
        std::vector<int> ids;
        for (int i = 0; i < GameManager::NumberHeroUnlock(); ++i) ids.push_back(GameManager::GetHeroUnlock(i));
        return ids;
    }
};

// The defaults are written as the profile opens, so a read never writes.
TEST_F(ProfileTest, FreshProfileReadsItsDefaultsAndCreatesEveryKey) {
    struct Case {
        const char* key;
        int (*read)();
        int expected;
    };
    const std::vector<Case> cases{
        {"Coin", GameManager::Coin, 200},
        {"Gem", GameManager::Gem, 15},
        {"Bean", GameManager::Bean, 10},
        {"HeroActive", GameManager::HeroActive, 0},
        {"NumberHeroUnlock", GameManager::NumberHeroUnlock, 1},
        {"LevelUnlock", GameManager::LevelUnlock, 1},
        {"LevelSelect", GameManager::LevelSelect, 0},
        {"AmountGotDaily", GameManager::AmountGotDaily, 0},
        {"DayGotDailyLast", GameManager::DayGotDailyLast, 0},
        {"DayGotSpinLast", GameManager::DayGotSpinLast, 0},
    };
    // Constructing the Profile has written none of these keys; they appear only after
    // WriteDefaults.
    for (const Case& c : cases) EXPECT_FALSE(store.HasKey(c.key)) << c.key;
    profile.WriteDefaults();
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.expected) << c.key;
        EXPECT_TRUE(store.HasKey(c.key)) << c.key;
        EXPECT_EQ(store.GetInt(c.key), c.expected) << c.key;
    }
    EXPECT_EQ(GameManager::GetHeroUnlock(0), 0);
    EXPECT_TRUE(store.HasKey("IdHeroUnlock0"));
    // The ten keys of the table and IdHeroUnlock0 make 11. A new default needs a row above, or
    // this count fails.
    EXPECT_EQ(store.size(), cases.size() + 1);
}

TEST_F(ProfileTest, DefaultIsWrittenOnlyWhileTheKeyIsAbsent) {
    // Stored before WriteDefaults runs, so the default of 200 must give way to the 7 already
    // there.
    store.SetInt("Coin", 7);
    EXPECT_EQ(GameManager::Coin(), 7);
    profile.WriteDefaults();
    EXPECT_EQ(GameManager::Coin(), 7);
    GameManager::SetCoin(0);
    EXPECT_EQ(GameManager::Coin(), 0);  // 0 stored is a value, not a missing key
}

TEST_F(ProfileTest, UpdateAddsToTheBalanceWithoutRangeCheck) {
    // Coin has no key yet, so the sum starts from the default: 200 - 50 = 150. Gem and Bean below
    // work the same way, 15 + 5 = 20 and 10 - 10 = 0.
    GameManager::UpdateCoin(-50);
    EXPECT_EQ(GameManager::Coin(), 150);
    GameManager::SetCoin(200);
    GameManager::UpdateCoin(-250);
    // 200 - 250 is stored as -50. The update does not stop at zero, so a caller who spends must
    // compare the price with the balance first.
    EXPECT_EQ(GameManager::Coin(), -50);
    GameManager::UpdateGem(5);
    GameManager::UpdateBean(-10);
    EXPECT_EQ(GameManager::Gem(), 20);
    EXPECT_EQ(GameManager::Bean(), 0);
}

TEST_F(ProfileTest, CheckUnlockHeroCreatesTheFlagAndOnlyOneMeansUnlocked) {
    // Asking about a hero with no flag writes one: 1 for hero 0, who is free from the start, and 0
    // for hero 7.
    EXPECT_TRUE(GameManager::CheckUnlockHero(0));
    EXPECT_EQ(store.GetInt("UnlockHero0"), 1);
    EXPECT_FALSE(GameManager::CheckUnlockHero(7));
    EXPECT_TRUE(store.HasKey("UnlockHero7"));
    EXPECT_EQ(store.GetInt("UnlockHero7"), 0);
    store.SetInt("UnlockHero3", 2);
    EXPECT_FALSE(GameManager::CheckUnlockHero(3));
    // Hero 0 has no special standing once his flag exists; a stored 0 locks him like the others.
    store.SetInt("UnlockHero0", 0);
    EXPECT_FALSE(GameManager::CheckUnlockHero(0));
}

// The list must stay ascending with no gaps, and its count must grow by one. For {2, 4, 6, 8} and
// 5, the entries 6 and 8 move from positions 2 and 3 to 3 and 4, 5 takes position 2, and the count
// goes from 4 to 5.
TEST_F(ProfileTest, UpdateHeroUnlockInsertsInAscendingPlace) {
    struct Case {
        std::vector<int> before;
        int unlock;
        std::vector<int> after;
    };
    const std::vector<Case> cases{
        {{0}, 1, {0, 1}},
        {{0, 3, 7}, 5, {0, 3, 5, 7}},
        {{0, 3, 7}, 9, {0, 3, 7, 9}},
        {{3, 7}, 1, {1, 3, 7}},          // lands at the front: the pass runs down to position 1
        {{2, 4, 6, 8}, 5, {2, 4, 5, 6, 8}},
    };
    for (const Case& c : cases) {
        // Entries and flags of the case before would otherwise remain in the store behind a
        // shorter list.
        store.DeleteAll();
        GameManager::SetNumberHeroUnlock(static_cast<int>(c.before.size()));
        for (size_t i = 0; i < c.before.size(); ++i) GameManager::SetHeroUnlock(static_cast<int>(i), c.before[i]);
        GameManager::UpdateHeroUnlock(c.unlock);
        EXPECT_EQ(List(), c.after) << "unlocking " << c.unlock;
        // The flag and the list are two records of the same fact, so an unlock has to update both.
        EXPECT_EQ(store.GetInt("UnlockHero" + std::to_string(c.unlock)), 1);
    }
}

TEST_F(ProfileTest, GetHeroUnlockBeyondTheListReadsZeroAndCreatesTheKey) {
    // The 0 returned here is also the number of a real hero, so a reader must stay below
    // NumberHeroUnlock to tell an entry from a gap.
    EXPECT_EQ(GameManager::GetHeroUnlock(12), 0);
    EXPECT_TRUE(store.HasKey("IdHeroUnlock12"));
    EXPECT_EQ(GameManager::NumberHeroUnlock(), 1);  // the list length is untouched
}

// The result is seconds + 60 * minutes + 3600 * hours + 86400 * day + 2592000 * month. Day and
// month count from 1, so 1 January at midnight gives 2678400 and not 0. The largest value, the
// last second of 31 December, is 33868799 and fits an int32 easily.
TEST_F(ProfileTest, ConvertTimeCountsThirtyDayMonthsWithoutYear) {
    struct Case {
        DateTime at;
        int expected;
    };
    const std::vector<Case> cases{
        {{2026, 3, 5, 10, 20, 30}, 30 + 60 * 20 + 3600 * 10 + 86400 * 5 + 2592000 * 3},
        {{2026, 1, 31, 23, 59, 59}, 59 + 60 * 59 + 3600 * 23 + 86400 * 31 + 2592000 * 1},
        {{2026, 2, 1, 0, 0, 0}, 86400 * 1 + 2592000 * 2},
        {{2025, 12, 31, 23, 59, 59}, 59 + 60 * 59 + 3600 * 23 + 86400 * 31 + 2592000 * 12},
        {{2026, 1, 1, 0, 0, 0}, 86400 + 2592000},
    };
    for (const Case& c : cases) {
        Clock::Set(c.at);
        EXPECT_EQ(GameManager::ConvertTime(), c.expected) << c.at.ToIso();
    }
}

// Since each month weighs 30 days, a difference of two results is true elapsed time only within
// one month, or across the end of a 30-day month. From 31 January 23:59:59 to 1 February the value
// falls from 5356799 to 5270400, a step of -86399. The end of a 28-day February adds two extra
// days, and the new year drops the value by 31190399.
TEST_F(ProfileTest, ConvertTimeStepsAtMonthEndsAndTheNewYear) {
    struct Case {
        const char* what;
        DateTime last;  // one second before `first`
        DateTime first;
        int step;       // ConvertTime(first) - ConvertTime(last)
    };
    const std::vector<Case> cases{
        {"31-day month", {2026, 1, 31, 23, 59, 59}, {2026, 2, 1, 0, 0, 0}, -(86400 - 1)},
        {"February", {2026, 2, 28, 23, 59, 59}, {2026, 3, 1, 0, 0, 0}, 2 * 86400 + 1},
        {"30-day month", {2026, 4, 30, 23, 59, 59}, {2026, 5, 1, 0, 0, 0}, 1},
        {"new year", {2025, 12, 31, 23, 59, 59}, {2026, 1, 1, 0, 0, 0}, -(12 * 2592000 + 86400 - 1)},
        {"within a day", {2026, 6, 10, 12, 0, 0}, {2026, 6, 10, 12, 0, 1}, 1},
    };
    for (const Case& c : cases) {
        Clock::Set(c.last);
        const int before = GameManager::ConvertTime();
        Clock::Set(c.first);
        EXPECT_EQ(GameManager::ConvertTime() - before, c.step) << c.what;
    }
}

// Units that are zero at the front are left out, while later ones stay: 60 gives "1:0" and 3600
// gives "1:0:0". Hours do not roll over into days, so 90061 = 25 * 3600 + 60 + 1 gives "25:1:1".
TEST(ConvertTimeToString, WritesHoursMinutesSecondsWithoutLeadingZeros) {
    const std::vector<std::pair<int, std::string>> cases{
        {0, "0"},         {59, "59"},          {60, "1:0"},       {125, "2:5"},     {3599, "59:59"},
        {3600, "1:0:0"},  {3661, "1:1:1"},     {86399, "23:59:59"}, {1200, "20:0"}, {90061, "25:1:1"},
    };
    for (const auto& [time, text] : cases) EXPECT_EQ(GameManager::ConvertTimeToString(time), text) << time;
}

// Fault pinned: a balance near the top of int32 wrapped round to a large negative number.
TEST_F(ProfileTest, BalancesStopAtTheEndsOfInt32InsteadOfWrapping) {
    struct Case {
        int32_t start, add, expected;
    };
    // 2147483600 + 100 would pass the top by 53 and is held at 2147483647. Signed overflow is
    // undefined in C++, so the limit has to apply before the sum is an int32. The fourth case
    // moves away from the top and must not be held.
    const Case cases[] = {{2147483600, 100, 2147483647}, {2147483647, 1, 2147483647}, {-2147483600, -100, -2147483647 - 1},
                          {2147483600, -100, 2147483500}, {200, -250, -50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " + " + std::to_string(c.add));
        GameManager::SetCoin(c.start);
        GameManager::UpdateCoin(c.add);
        EXPECT_EQ(GameManager::Coin(), c.expected);
        GameManager::SetGem(c.start);
        GameManager::UpdateGem(c.add);
        EXPECT_EQ(GameManager::Gem(), c.expected);
        GameManager::SetBean(c.start);
        GameManager::UpdateBean(c.add);
        EXPECT_EQ(GameManager::Bean(), c.expected);
    }
}

TEST_F(ProfileTest, AStoredValueOfTheWrongKindOrRangeIsDamage) {
    struct Case {
        const char* key;
        StoredValue value;
        bool sound;
    };
    // With 7 as the last argument, NumberHeroUnlock may be 7 because it is a count, but HeroActive
    // may not because it is a position from 0. The kind matters as well as the range: an integer 1
    // is refused for ValueMusic although 1.0 is a usable volume.
    const Case cases[] = {
        {"Coin", StoredValue(int32_t(5)), true},         {"Coin", StoredValue(2.5f), false},
        {"ValueMusic", StoredValue(0.5f), true},         {"ValueMusic", StoredValue(int32_t(1)), false},
        {"ValueSound", StoredValue(7.0f), false},        {"NumberHeroUnlock", StoredValue(int32_t(7)), true},
        {"NumberHeroUnlock", StoredValue(int32_t(8)), false}, {"NumberHeroUnlock", StoredValue(int32_t(0)), false},
        {"HeroActive", StoredValue(int32_t(7)), false},  {"IdHeroUnlock3", StoredValue(int32_t(-1)), false},
        {"UnlockHero2", StoredValue(int32_t(2)), false}, {"UnlockHero2", StoredValue(int32_t(1)), true},
        {"LevelUnlock", StoredValue(int32_t(0)), false}, {"LevelSelect", StoredValue(int32_t(-3)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Check answers with text, and an empty answer means the value is sound.
        EXPECT_EQ(ProfileSchema::Check(c.key, c.value, 7).empty(), c.sound);
    }
}

}  // namespace
