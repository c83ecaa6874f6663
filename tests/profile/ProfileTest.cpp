// The typed profile: reading never writes, the defaults a profile holds, the ledger of owed
// rewards (owed with the cooldown or turn that pays for them, paid once), dates as dates, and
// the schema's checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/common/Texts.h"
#include "platform/Clock.h"
#include "platform/MemoryStore.h"
#include "profile/Profile.h"
#include "profile/ProfileSchema.h"

namespace {

// Forwards to a memory store and counts what reaches it: writes, and whole commits.
struct CountingStore : KeyValueStore {
    MemoryStore inner;
    int writes = 0, commits = 0, depth = 0;
    bool HasKey(const std::string& k) const override { return inner.HasKey(k); }
    int32_t GetInt(const std::string& k, int32_t f) const override { return inner.GetInt(k, f); }
    float GetFloat(const std::string& k, float f) const override { return inner.GetFloat(k, f); }
    void SetInt(const std::string& k, int32_t v) override { Wrote(), inner.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { Wrote(), inner.SetFloat(k, v); }
    void DeleteKey(const std::string& k) override { Wrote(), inner.DeleteKey(k); }
    void DeleteAll() override { Wrote(), inner.DeleteAll(); }
    void Begin() override { ++depth; }
    void Commit() override { commits += --depth == 0; }
    void Wrote() {
        ++writes;
        if (depth == 0) ++commits;  // a write outside a transaction commits alone
    }
    void Reset() { writes = commits = 0; }
};

DateTime At(const char* iso) { return *DateTime::ParseIso(iso); }

struct Fixture : ::testing::Test {
    CountingStore store;
    Profile profile{store};
    int Int(const std::string& key) const { return store.inner.GetInt(key, -999); }
};

// ---------------------------------------------------------------- reading and defaults

using ProfileReads = Fixture;

// Fault pinned: every integer getter wrote its default the first time it was read.
TEST_F(ProfileReads, ReadingAFreshProfileWritesNothingAndReadsTheDefaults) {
    const DateTime now = At("2026-03-05T10:00:00");
    EXPECT_EQ(profile.Coin(), 200);
    EXPECT_EQ(profile.Gem(), 15);
    EXPECT_EQ(profile.Bean(), 10);
    EXPECT_EQ(profile.NumberHeroUnlock(), 1);
    EXPECT_EQ(profile.LevelUnlock(), 1);
    EXPECT_EQ(profile.LevelSelect(), 0);
    EXPECT_EQ(profile.HeroActive(), 0);
    EXPECT_EQ(profile.AmountGotDaily(), 0);
    EXPECT_FALSE(profile.HomeStartedBefore());
    EXPECT_EQ(profile.MarkerValue(Profile::Marker::Free), 0);
    EXPECT_EQ(profile.MusicVolume(), 0.0f);
    EXPECT_FALSE(profile.OfferCooling(Profile::Offer::FreeGift, 1));
    EXPECT_EQ(profile.OfferRemaining(Profile::Offer::Shop, 2, now), 0);
    EXPECT_TRUE(profile.DailyDue(now));
    EXPECT_TRUE(profile.SpinDayDue(now));
    for (const OwedReward& entry : Profile::Entries()) EXPECT_EQ(profile.Owed(entry), 0) << entry.Key();
    EXPECT_EQ(store.writes, 0);
    EXPECT_EQ(store.inner.size(), 0u);
}

TEST_F(ProfileReads, DefaultsAreWrittenTogetherAndKeysWhoseAbsenceMeansSomethingStayAbsent) {
    store.inner.SetInt("Gem", 3);
    profile.WriteDefaults();
    EXPECT_EQ(store.commits, 1);
    EXPECT_EQ(store.writes, 10) << "every property but the one stored";
    EXPECT_EQ(Int("Gem"), 3);
    EXPECT_EQ(Int("Coin"), 200);
    EXPECT_EQ(Int("IdHeroUnlock0"), 0);
    for (const char* absent : {"RedNotiHero", "StatusSpin", "Status0", "StatusShop0", "RedNotiFree", "RedNotiDaily"})
        EXPECT_FALSE(store.HasKey(absent)) << absent;
    store.Reset();
    profile.WriteDefaults();
    EXPECT_EQ(store.commits, 0) << "nothing missing, nothing written";
}

// ---------------------------------------------------------------- the ledger

using OwedRewards = Fixture;

// Fault pinned: a watched video's cooldown (or a spin's spent turn) was saved while its reward
// lived only in the popup, so a game killed with the popup open lost it.
TEST_F(OwedRewards, WhatIsShownIsOwedInTheSameCommitAsTheCooldownOrTurnItUsed) {
    const DateTime now = At("2026-03-05T10:00:00");
    struct Case {
        const char* what;
        std::function<void(Profile&)> act;
        OwedReward entry;
        int32_t amount;
        const char* spentKey;  // the cooldown or turn the reward used
        int32_t spentValue;
        Currency currency;
    };
    const Case cases[] = {
        {"free gift video", [&](Profile& p) { p.OfferWatched(Profile::Offer::FreeGift, 0, 300, now); },
         OwedReward::FreeGift(0), 300, "Status0", 1, Currency::Coin},
        {"shop video", [&](Profile& p) { p.OfferWatched(Profile::Offer::Shop, 2, 2, now); }, OwedReward::ShopOffer(2), 2,
         "StatusShop2", 1, Currency::Bean},
        {"spin on the last turn", [](Profile& p) { p.ThrowSpin(Currency::Gem, 5); }, OwedReward::SpinPrize(Currency::Gem),
         5, "NumberSpin", 0, Currency::Gem},
        {"spin won turns", [](Profile& p) { p.ThrowSpin(Currency::SpinTurn, 2); },
         OwedReward::SpinPrize(Currency::SpinTurn), 2, "NumberSpin", 0, Currency::SpinTurn},
        {"victory video", [](Profile& p) { p.Owe(OwedReward::VictoryVideo(), 600); }, OwedReward::VictoryVideo(), 600,
         "OwedVictory", 600, Currency::Coin},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.inner.DeleteAll();
        profile.WriteDefaults();
        profile.StartSpinDay(now);
        const int32_t before = profile.Balance(c.currency);
        store.Reset();
        c.act(profile);
        EXPECT_EQ(store.commits, 1);
        EXPECT_EQ(Int(c.spentKey), c.spentValue);
        EXPECT_EQ(profile.Owed(c.entry), c.amount);
        EXPECT_EQ(profile.Balance(c.currency), c.currency == Currency::SpinTurn ? 0 : before) << "nothing paid yet";

        store.Reset();
        auto paid = profile.Pay(c.entry);
        ASSERT_TRUE(paid);
        EXPECT_EQ(paid->amount, c.amount);
        EXPECT_EQ(store.commits, 1) << "paid in one commit of its own";
        EXPECT_EQ(profile.Owed(c.entry), 0);
        const int32_t after = profile.Balance(c.currency);
        EXPECT_EQ(after, c.currency == Currency::SpinTurn ? c.amount : before + c.amount);

        store.Reset();
        EXPECT_FALSE(profile.Pay(c.entry)) << "paid once";
        EXPECT_EQ(store.writes, 0);
        EXPECT_EQ(profile.Balance(c.currency), after);
    }
}

TEST_F(OwedRewards, AVideoThatCompletesWithNobodyToShowItPaysWithItsCooldown) {
    profile.WriteDefaults();
    store.Reset();
    profile.OfferWatchedUnseen(Profile::Offer::FreeGift, 1, 2, At("2026-03-05T10:00:00"));
    EXPECT_EQ(store.commits, 1);
    EXPECT_EQ(Int("Status1"), 1);
    EXPECT_EQ(profile.Gem(), 17);
    EXPECT_EQ(profile.Owed(OwedReward::FreeGift(1)), 0);
    EXPECT_EQ(Int("RedNotiFree"), 1) << "the video hid the red dot, as a shown one does";
}

TEST_F(OwedRewards, EverythingAClosedGameOwedIsPaidAtStartAndSaid) {
    profile.WriteDefaults();
    profile.StartSpinDay(At("2026-03-04T22:00:00"));
    profile.ThrowSpin(Currency::SpinTurn, 1);  // the day's turn spent on a prize of one more
    profile.OfferWatched(Profile::Offer::FreeGift, 0, 300, At("2026-03-04T22:00:00"));
    profile.OfferWatched(Profile::Offer::Shop, 0, 200, At("2026-03-04T22:00:00"));
    profile.OfferWatched(Profile::Offer::Shop, 1, 1, At("2026-03-04T22:00:00"));
    profile.TakeNotices();
    store.Reset();

    profile.UseTexts(&content::EnglishTexts());  // the notice in the game's words
    const auto paid = profile.PayEverythingOwed(At("2026-03-05T09:00:00"));
    EXPECT_EQ(store.commits, 1);
    ASSERT_EQ(paid.size(), 3u);
    EXPECT_EQ(profile.Coin(), 700);
    EXPECT_EQ(profile.Gem(), 16);
    // The turn was won yesterday: it is added to today's fresh turn, not lost to the new day.
    EXPECT_EQ(profile.SpinTurns(), 2);
    EXPECT_FALSE(profile.SpinDayDue(At("2026-03-05T09:00:00")));
    for (const OwedReward& entry : Profile::Entries()) EXPECT_EQ(profile.Owed(entry), 0) << entry.Key();
    EXPECT_EQ(profile.TakeNotices(), std::vector<std::string>{"Paid from your last game: 500 coins, 1 gem and 1 spin turn"});

    store.Reset();
    EXPECT_TRUE(profile.PayEverythingOwed(At("2026-03-05T09:00:00")).empty());
    EXPECT_EQ(store.writes, 0);
    EXPECT_TRUE(profile.TakeNotices().empty());
}

// ---------------------------------------------------------------- dates

using ProfileDates = Fixture;

// Fault pinned: days were compared by their day of the month (a claim on 5 March hid 5 April's
// reward; a clock moved back and forth granted the day again on every launch).
TEST_F(ProfileDates, ADayIsDueOnlyOnALaterCalendarDayThanTheLastGranted) {
    struct Case {
        const char* what;
        const char* granted;  // the day claimed / the spin's day started; "" for a fresh profile
        const char* now;
        bool due;
    };
    const Case cases[] = {
        {"fresh profile", "", "2026-03-05T10:00:00", true},
        {"same day", "2026-03-05T08:00:00", "2026-03-05T23:59:59", false},
        {"next day", "2026-03-05T08:00:00", "2026-03-06T00:00:00", true},
        {"same day of the next month", "2026-03-05T08:00:00", "2026-04-05T08:00:00", true},
        {"same day of the next year", "2026-03-05T08:00:00", "2027-03-05T08:00:00", true},
        {"31 March to 1 April", "2026-03-31T23:00:00", "2026-04-01T00:30:00", true},
        {"new year", "2026-12-31T23:00:00", "2027-01-01T00:30:00", true},
        {"clock moved back a day", "2026-03-05T08:00:00", "2026-03-04T08:00:00", false},
        {"clock moved back a month", "2026-03-05T08:00:00", "2026-02-20T08:00:00", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.inner.DeleteAll();
        profile.WriteDefaults();
        if (*c.granted) {
            profile.ClaimDaily(Currency::Coin, 1, At(c.granted));
            profile.StartSpinDay(At(c.granted));
        }
        EXPECT_EQ(profile.DailyDue(At(c.now)), c.due) << "daily reward";
        EXPECT_EQ(profile.SpinDayDue(At(c.now)), c.due) << "lucky spin";
    }
}

TEST_F(ProfileDates, AClockMovedBackAndForthGrantsTheDayOnce) {
    profile.WriteDefaults();
    int claims = 0, spinDays = 0;
    for (const char* launch : {"2026-03-05T10:00:00", "2026-03-04T10:00:00", "2026-03-05T11:00:00",
                               "2026-03-04T12:00:00", "2026-03-05T13:00:00"}) {
        if (profile.DailyDue(At(launch))) ++claims, profile.ClaimDaily(Currency::Coin, 10, At(launch));
        if (profile.SpinDayDue(At(launch))) ++spinDays, profile.StartSpinDay(At(launch));
    }
    EXPECT_EQ(claims, 1);
    EXPECT_EQ(spinDays, 1);
    EXPECT_EQ(profile.Coin(), 210);
    EXPECT_TRUE(profile.DailyDue(At("2026-03-06T00:00:00"))) << "the real next day comes round";
}

// A profile saved before the dates knows only days of the month: it keeps working, and once it
// claims again it counts by dates.
TEST_F(ProfileDates, AProfileThatKnowsOnlyDaysOfTheMonthComparesThose) {
    store.inner.SetInt("DayGotDailyLast", 5);
    store.inner.SetInt("AmountGotDaily", 3);
    store.inner.SetInt("DayGotSpinLast", 5);
    store.inner.SetInt("StatusSpin", 1);
    EXPECT_FALSE(profile.DailyDue(At("2026-04-05T10:00:00")));
    EXPECT_FALSE(profile.SpinDayDue(At("2026-04-05T10:00:00")));
    EXPECT_TRUE(profile.DailyDue(At("2026-04-06T10:00:00")));
    EXPECT_TRUE(profile.SpinDayDue(At("2026-04-06T10:00:00")));
    profile.ClaimDaily(Currency::Gem, 1, At("2026-04-06T10:00:00"));
    EXPECT_EQ(Int("AmountGotDaily"), 4) << "the cycle goes on";
    EXPECT_EQ(Int("DayGotDailyLast"), 6);
    EXPECT_FALSE(profile.DailyDue(At("2026-04-06T23:00:00")));
    EXPECT_TRUE(profile.DailyDue(At("2026-05-06T09:00:00")));
}

// Fault pinned: cooldowns ran on a clock of 30-day months without years, so one started late on
// 31 March still had 1192 s left on 1 April and a new year gave them back whole.
TEST_F(ProfileDates, ACooldownCountsRealSecondsAndAClockMovedBackGivesNoTimeBack) {
    struct Case {
        const char* what;
        const char* started;
        const char* seen;
        int32_t left;
    };
    const Case cases[] = {
        {"five minutes on", "2026-03-05T10:00:00", "2026-03-05T10:05:00", 900},
        {"over the end of March", "2026-03-31T23:50:00", "2026-04-01T00:00:00", 600},
        {"over the end of February", "2026-02-28T23:50:00", "2026-03-01T00:00:00", 600},
        {"over the new year", "2026-12-31T23:55:00", "2027-01-01T00:05:00", 600},
        {"long over", "2026-03-05T10:00:00", "2026-03-06T10:00:00", 0},
        {"clock moved back", "2026-03-05T10:00:00", "2026-03-05T09:00:00", 1200},
        {"clock moved back a year", "2026-03-05T10:00:00", "2025-03-05T10:10:00", 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store.inner.DeleteAll();
        profile.OfferWatched(Profile::Offer::FreeGift, 0, 300, At(c.started));
        EXPECT_EQ(profile.OfferRemaining(Profile::Offer::FreeGift, 0, At(c.seen)), c.left);
    }
}

TEST_F(ProfileDates, ACooldownSavedBeforeTheStampsResumesByItsOwnClock) {
    // 600 s left at 10:00 on 5 March, by the 30-day clock only.
    store.inner.SetInt("StatusShop1", 1);
    store.inner.SetInt("TimeLiveShop1", 600);
    store.inner.SetInt("TimeNowShop1", Profile::ThirtyDayClock(At("2026-03-05T10:00:00")));
    EXPECT_EQ(profile.OfferRemaining(Profile::Offer::Shop, 1, At("2026-03-05T10:05:00")), 300);
    // Its next tick stamps it: from then on it counts by the calendar.
    profile.OfferTick(Profile::Offer::Shop, 1, 299, At("2026-03-31T23:59:00"));
    EXPECT_EQ(profile.OfferRemaining(Profile::Offer::Shop, 1, At("2026-04-01T00:00:00")), 239);
}

// ---------------------------------------------------------------- mastery

using Mastery = Fixture;

TEST_F(Mastery, StarsComeFromTheHPLeftAtTheWin) {
    struct Case {
        int32_t left, full, stars;
    };
    const Case cases[] = {{1000, 1000, 3}, {750, 1000, 3}, {749, 1000, 2}, {400, 1000, 2}, {399, 1000, 1},
                          {1, 1000, 1},    {0, 1000, 1},   {-30, 1000, 1}, {1044, 1000, 3}, {5, 0, 1}};
    for (const Case& c : cases) EXPECT_EQ(Profile::StarsFor(c.left, c.full), c.stars) << c.left << " of " << c.full;
}

// New keys beside the old ones: a profile from before them reads every level unstarred, and a
// replay won less well keeps the best.
TEST_F(Mastery, EachLevelKeepsItsBestWinInAKeyOfItsOwn) {
    EXPECT_EQ(profile.LevelStars(4), 0);
    EXPECT_EQ(store.writes, 0);
    profile.RecordStars(4, 2);
    EXPECT_EQ(Int("LevelStars4"), 2);
    profile.RecordStars(4, 1);
    EXPECT_EQ(profile.LevelStars(4), 2) << "a worse replay keeps the best";
    profile.RecordStars(4, 3);
    EXPECT_EQ(profile.LevelStars(4), 3);
    EXPECT_EQ(profile.LevelStars(3), 0) << "each level its own key";
    EXPECT_EQ(profile.LevelUnlock(), 1) << "no existing key changes";
    store.inner.SetInt("LevelStars7", 9);  // damaged: read within the stars there are
    EXPECT_EQ(profile.LevelStars(7), 3);
}

// ---------------------------------------------------------------- the schema

TEST(ProfileSchemaChecks, StoredValuesOutsideWhatTheGameWritesAreDamage) {
    struct Case {
        const char* key;
        StoredValue value;
        bool sound;
    };
    const Case cases[] = {
        {"OwedFree2", StoredValue(int32_t(300)), true},   {"OwedFree2", StoredValue(int32_t(-1)), false},
        {"OwedSpin3", StoredValue(int32_t(2)), true},     {"OwedVictory", StoredValue(0.5f), false},
        {"Status1", StoredValue(int32_t(2)), false},      {"TimeLiveShop0", StoredValue(int32_t(1300)), false},
        {"TimeLive2", StoredValue(int32_t(1200)), true},  {"TimeAt0", StoredValue(int32_t(-5)), true},
        {"DayGotDailyLast", StoredValue(int32_t(32)), false}, {"DayDailyLast", StoredValue(int32_t(20517)), true},
        {"AmountGotDaily", StoredValue(int32_t(7)), false}, {"StatusSpin", StoredValue(int32_t(1)), true},
        {"NumberSpin", StoredValue(int32_t(-1)), false},  {"ValueSound", StoredValue(1.0f), true},
        {"LevelStars59", StoredValue(int32_t(3)), true},  {"LevelStars0", StoredValue(int32_t(4)), false},
        {"LevelStars12", StoredValue(1.0f), false},
        // Not keys of the game (another index, a leading zero): kept as they are.
        {"Status3", StoredValue(2.5f), true},             {"IdHeroUnlock03", StoredValue(int32_t(-4)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(ProfileSchema::Check(c.key, c.value, 7).empty(), c.sound);
    }
}

TEST(ProfileSchemaChecks, EveryLedgerEntryIsAKeyOfTheSchema) {
    for (const OwedReward& entry : Profile::Entries()) {
        const KeySpec* spec = ProfileSchema::Find(entry.Key());
        ASSERT_NE(spec, nullptr) << entry.Key();
        EXPECT_EQ(spec->fallback, 0) << entry.Key();
    }
}

}  // namespace
