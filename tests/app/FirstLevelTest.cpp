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
        std::string result;
        while (auto line = game.ReadLine()) {
            if (line->find("victory on level") != std::string::npos || line->find("defeat on level") != std::string::npos) {
                result = *line;
                break;
            }
        }
        game.Wait();
        EXPECT_NE(result.find("victory on level 1,"), std::string::npos) << "first result: " << result;
        std::string error;
        auto store = SqliteStore::Open(profile.path(), &error);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(store->GetInt("Bean"), 0);
        EXPECT_EQ(store->GetInt("HeroActive"), 0);
    }
}

}  // namespace
