// The first level stays winnable for a new player: the autoplay bot, with hero 0 and no beans,
// wins its first battle whatever the seed.
#include <gtest/gtest.h>

#include <string>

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

}  // namespace
