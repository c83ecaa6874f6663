// The first levels stay winnable for a new player: the autoplay bot, with hero 0 and no beans,
// wins its first battle whatever the seed, and the next two as well, each at its first try.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"
#include "platform/SqliteStore.h"

namespace {

TEST(FirstLevel, HeroZeroWithoutBeansWinsTheFirstBattle) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        TempProfile profile;
        {
            std::string error;
            auto store = SqliteStore::Open(profile.path(), &error);
            ASSERT_TRUE(store) << error;
            store->SetInt("Bean", 0);
        }
        GameProcess game({"--headless", "--autoplay", "--frames", "4000", "--profile", profile.path(), "--seed",
                          std::to_string(seed), "--clock", "2026-12-23T10:00:00", "--ads", "fill"});
        // The first battle's result comes before any purchase: it is hero 0's.
        std::string result;
        bool bought = false;
        while (auto line = game.ReadLine()) {
            bought |= line->find("bought hero") != std::string::npos;
            if (line->find("victory on level") != std::string::npos || line->find("defeat on level") != std::string::npos) {
                result = *line;
                break;
            }
        }
        game.Wait();
        EXPECT_FALSE(bought);
        EXPECT_NE(result.find("victory on level 1,"), std::string::npos) << "first result: " << result;
    }
}

// Levels 1 to 3 are the new player's: each a fight of half a minute or more, won at the first
// try by hero 0 without a bean.
TEST(FirstLevel, HeroZeroWithoutBeansWinsEachOfTheFirstThreeLevelsAtItsFirstTry) {
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE(seed);
        TempProfile profile;
        {
            std::string error;
            auto store = SqliteStore::Open(profile.path(), &error);
            ASSERT_TRUE(store) << error;
            store->SetInt("Bean", 0);
        }
        GameProcess game({"--headless", "--autoplay", "--frames", "20000", "--profile", profile.path(), "--seed",
                          std::to_string(seed), "--clock", "2026-12-23T10:00:00", "--ads", "fill"});
        std::vector<std::string> results;
        bool bought = false;
        while (auto line = game.ReadLine()) {
            const bool result = line->find("victory on level") != std::string::npos ||
                                line->find("defeat on level") != std::string::npos;
            if (!result) {
                bought |= line->find("bought hero") != std::string::npos;
                continue;
            }
            EXPECT_FALSE(bought) << "a hero was bought before: " << *line;
            results.push_back(*line);
            if (results.size() == 3) break;
        }
        game.Wait();
        ASSERT_EQ(results.size(), 3u);
        for (int level = 1; level <= 3; ++level) {
            const std::string& r = results[size_t(level - 1)];
            EXPECT_NE(r.find("victory on level " + std::to_string(level) + ","), std::string::npos) << r;
            const size_t at = r.find("fight ");
            ASSERT_NE(at, std::string::npos) << r;
            EXPECT_GE(std::stod(r.substr(at + 6)), 20.0) << "a fight, not a formality: " << r;
        }
    }
}

}  // namespace
