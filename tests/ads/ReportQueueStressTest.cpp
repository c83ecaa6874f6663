// Reports raised on many threads at once: every one is acted on, once, on the frame loop.
#include <atomic>
#include <mutex>
#include <set>
#include <thread>

#include "AdsFixture.h"

namespace {

// Four threads raise paid events on two ads at the same moment while this thread runs frames, and
// a log sink records the text and thread of each resulting line. The checks need every line to
// come from this thread, and both the line count and the count of distinct values to be 10000, so
// losses and repeats both show.
TEST_F(AdsTest, TenThousandReportsFromFourThreadsAllReachTheFrameLoop) {
    constexpr int kThreads = 4, kEach = 2500, kAll = kThreads * kEach;
    auto inter = sdk.Fill<fake::Interstitial>("interstitial");
    auto reward = sdk.Fill<fake::Rewarded>("rewarded");
    Deliver();
    struct Seen {
        std::thread::id thread;
        std::string text;
    };
    std::mutex seenLock;
    std::vector<Seen> seen;
    Log::SetSink([&](const LogLine& l) {
        std::lock_guard lock(seenLock);
        seen.push_back({std::this_thread::get_id(), l.text});
    });

    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            while (!go) std::this_thread::yield();
            for (int i = 0; i < kEach; ++i) {
                sdk::FullScreenAd& ad = i % 2 ? static_cast<sdk::FullScreenAd&>(*inter) : *reward;
                // No two reports share a value: t = 2, i = 3 gives 2 * 2500 + 3 = 5003.
                ad.OnAdPaid(sdk::AdValue{t * kEach + i, "USD"});
            }
        });
    }
    go = true;
    auto count = [&] {
        std::lock_guard lock(seenLock);
        return seen.size();
    };
    for (int frame = 0; frame < 200000 && count() < size_t(kAll); ++frame) run.RunFrames(1);
    for (auto& t : threads) t.join();
    Deliver();
    // The sink refers to locals of this test, so it goes before they do.
    Log::SetSink(nullptr);

    std::set<long long> values;
    for (const auto& s : seen) {
        EXPECT_EQ(s.thread, std::this_thread::get_id()) << s.text;
        auto paid = s.text.find(" paid ");
        ASSERT_NE(paid, std::string::npos) << s.text;
        values.insert(std::stoll(s.text.substr(paid + 6)));
    }
    EXPECT_EQ(seen.size(), size_t(kAll)) << "each report acted on once";
    EXPECT_EQ(values.size(), size_t(kAll)) << "nothing lost";
}

}  // namespace
