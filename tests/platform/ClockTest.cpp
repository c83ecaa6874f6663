/*
 * Checks the calendar clock and the seeded random numbers, neither of which needs an engine or a
 * scene. Both keep static state, so the tests set the clock or seed they depend on.
 */
#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Random.h"

TEST(Clock, IsoTimesParseAndRejectWhatIsNoDate) {
    auto d = DateTime::ParseIso("2026-02-28T23:59:59");
    ASSERT_TRUE(d);
    // 2026 is no leap year, so the second after 28 February falls in March.
    EXPECT_EQ(d->AddSeconds(1).ToIso(), "2026-03-01T00:00:00");
    for (const char* bad : {"2026-02-30T00:00:00", "2026-13-01T00:00:00", "yesterday", "2026-01-01T24:00:00",
                            "2026-01-01T00:00:00Z"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(Clock, APinnedClockMovesOnlyWhenAdvancedOrTicked) {
    Clock::Set(*DateTime::ParseIso("2026-12-31T23:59:58"));
    Clock::Tick(0.75);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-31T23:59:58");
    // 0.75 and 0.5 add up to 1.25, so the first part was kept and one whole second has now passed.
    Clock::Tick(0.5);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-31T23:59:59");
    Clock::Advance(86400);
    EXPECT_EQ(Clock::Now().ToIso(), "2027-01-01T23:59:59");
    // The pinned time is shared by the whole program, so it is let go for the tests that follow.
    Clock::UseSystem();
}

TEST(Random, RangesStayInsideTheirBoundsAndASeedRepeats) {
    Random::Seed(7);
    int first = Random::Range(0, 1000);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(3, 7);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 7);
    }
    // The upper bound is left out of a range, yet an empty range still gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}

// Whole dates as numbers: one a day, across month ends, leap days and years, as the profile's
// day stamps and cooldowns count them.
TEST(Clock, DatesCountWholeDaysAndSecondsSince1970) {
    struct Case {
        const char* at;
        int64_t day;
        int64_t seconds;
    };
    // The seconds are 86400 for each whole day plus the time of day: 10:20:30 adds 37230.
    const Case cases[] = {
        {"1970-01-01T00:00:00", 0, 0},
        {"1970-01-02T00:00:01", 1, 86401},
        {"2000-02-29T12:00:00", 11016, 11016 * 86400LL + 43200},
        {"2026-03-05T10:20:30", 20517, 20517 * 86400LL + 37230},
        {"2026-12-31T23:59:59", 20818, 20818 * 86400LL + 86399},
        {"2027-01-01T00:00:00", 20819, 20819 * 86400LL},
        {"2038-01-19T03:14:08", 24855, 2147483648LL},  // past the reach of 32 bits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const DateTime d = *DateTime::ParseIso(c.at);
        EXPECT_EQ(d.DayNumber(), c.day);
        EXPECT_EQ(d.Seconds(), c.seconds);
        EXPECT_EQ(d.AddSeconds(86400).DayNumber(), c.day + 1);
    }
}
