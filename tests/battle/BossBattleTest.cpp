// A whole level on the real battle scene: every boss of every wave enters and dies, then the
// victory panel with the game stopped.
#include <gtest/gtest.h>

#include "battle/Boss.h"
#include "battle/BossController.h"
#include "battle/GameUI.h"
#include "content/SceneRegistry.h"
#include "content/battle/boss/BossSide.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "platform/Object.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/GameManager.h"

namespace {

// run is built from engine and so is declared after it. The destructor's body runs before the
// members go, so Prefs drops the store while it still exists.
struct BossBattle : ::testing::Test {
    MemoryStore store;
    Engine engine;
    HeadlessRunner run{engine};

    BossBattle() {
        Prefs::Use(&store);
        SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
        Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
    }
    ~BossBattle() override { Prefs::Use(nullptr); }

    std::vector<Boss*> LiveBosses() const {
        // The pointers are copied out first, so the kill loop does not walk engine.objects() while
        // its hits take effect.
        std::vector<Boss*> out;
        for (const auto& o : engine.objects())
            if (!o->removed())
                if (auto* b = o->GetComponent<Boss>()) out.push_back(b);
        return out;
    }
};

TEST_F(BossBattle, EveryWaveOfTheFirstAndLastLevelIsFoughtToTheVictoryPanel) {
    ASSERT_EQ(content::CheckBossContent(), "");
    for (int level : {0, 59}) {
        SCOPED_TRACE(level);
        engine.RemoveAllNow();
        // The level before ended with the time scale at 0; left so, the loop below would stop
        // before its first frame.
        Time::timeScale = 1;
        GameManager::SetLevelSelect(level);
        {
            Engine::BuildScope scope;
            BuildBattleScene();
        }
        run.RunFrames(2);
        Object* side = engine.Find("BossController");
        Object* hud = engine.Find("GameUI");
        ASSERT_NE(side, nullptr);
        ASSERT_NE(hud, nullptr);
        const BossController& spawner = *side->GetComponent<BossController>();
        const GameUI& ui = *hud->GetComponent<GameUI>();
        size_t entries = 0;
        for (const auto& w : spawner.InforLeveBoss->BossLevel[level].NumberWawe)
            entries += w.Wave.BossWave.size();
        size_t killed = 0;
        // The cap of 600 frames turns a wave that never comes or a boss that never dies into a
        // failed count instead of an endless loop. Each hit is the boss's whole remaining HP, so a
        // boss still live on the next frame would be counted twice and break the match with
        // entries.
        for (int frame = 0; frame < 600 && Time::timeScale != 0; ++frame) {
            for (Boss* b : LiveBosses()) {
                b->ShowDamageTake(b->HPLive);
                ++killed;
            }
            run.RunFrames(1);
        }
        EXPECT_EQ(killed, entries);
        EXPECT_EQ(Time::timeScale, 0);
        EXPECT_TRUE(ui.Win->activeSelf());
        // The counter is an index from 0: a level of one wave ends at 0.
        EXPECT_EQ(spawner.CouterWaweCreate, spawner.totalWawe - 1);
    }
    // Both wins write to the same store, so a second unlock from level 59 would show here.
    EXPECT_EQ(GameManager::LevelUnlock(), 2) << "only the newest level unlocks the next";
}

}  // namespace
