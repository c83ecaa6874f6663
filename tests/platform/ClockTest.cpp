#include <gtest/gtest.h>

#include "platform/Clock.h"
#include "platform/Random.h"

TEST(Clock, IsoTimesParseAndRejectWhatIsNoDate) {
    auto d = DateTime::ParseIso("2026-02-28T23:59:59");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->AddSeconds(1).ToIso(), "2026-03-01T00:00:00");
    for (const char* bad : {"2026-02-30T00:00:00", "2026-13-01T00:00:00", "yesterday", "2026-01-01T24:00:00",
                            "2026-01-01T00:00:00Z"})
        EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
}

TEST(Clock, APinnedClockMovesOnlyWhenAdvancedOrTicked) {
    Clock::Set(*DateTime::ParseIso("2026-12-31T23:59:58"));
    Clock::Tick(0.75);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-31T23:59:58");
    Clock::Tick(0.5);
    EXPECT_EQ(Clock::Now().ToIso(), "2026-12-31T23:59:59");
    Clock::Advance(86400);
    EXPECT_EQ(Clock::Now().ToIso(), "2027-01-01T23:59:59");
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
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), first);
}
