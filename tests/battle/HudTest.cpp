// The battle HUD through the real scene: what it shows at the start, refills, regeneration,
// victory, and the exits of the result panels.
#include "BattleFixture.h"
#include "battle/BossController.h"
#include "profile/LoadScene.h"

namespace battletest {
namespace {

using Hud = BattleFixture;

TEST_F(Hud, ShowsTheProfileTheLevelAndTheHerosSkills) {
    Open({{0}, 0, 2});
    EXPECT_EQ(ui().CoinText->text, "200");
    EXPECT_EQ(ui().GemText->text, "15");
    EXPECT_EQ(ui().BeanText->text, "10");
    EXPECT_EQ(ui().LevelText->text, "Lv. 3");
    EXPECT_EQ(ui().Icon->sprite, "hero_0_portrait");
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(ui().StatusSkillButton[i], 1);
        EXPECT_EQ(ui().SkillIconButton[i]->sprite, "hero_0_skill_" + std::to_string(i));
    }
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(Hud, AHeroWithFewerSkillsLocksTheRest) {
    Open();
    content::SetHeroCatalogue([] {
        InformationHero copy = *content::HeroCatalogue();
        copy.Hero[0].inforSkill.resize(2);
        return copy;
    }());
    player().InforHero = content::HeroCatalogue();
    ui().RegisterSkill(0);
    const int expected[5] = {1, 1, 0, 0, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(ui().StatusSkillButton[i], expected[i]);
    EXPECT_EQ(ui().SkillIconButton[4]->sprite, "icon_lock");
    const int ki = ui().KILive;
    Press("CastSkill_3");
    EXPECT_EQ(ui().KILive, ki);
}

TEST_F(Hud, RefillsAddATwentiethPerFrameAndAlwaysReachTheMaximum) {
    struct Case {
        int hp, live, end;
    } cases[] = {{1000, 15, 1044}, {1000, 990, 1000}, {1000, 999, 1000}, {1000, 1000, 1000}};
    Open();
    for (const Case& c : cases) {
        ui().RegisterHP(c.hp);
        ui().RegisterKI(c.hp);
        ui().HPLive = ui().KILive = c.live;
        ui().EatBeanHP();
        ui().EatBeanKI();
        Frames(30);
        EXPECT_EQ(ui().HPLive, c.end) << c.live;
        EXPECT_EQ(ui().KILive, c.end) << c.live;
        EXPECT_FALSE(ui().isIEHP);
        EXPECT_FALSE(ui().isIEKI);
    }
}

TEST_F(Hud, RegenerationAddsAHundredthOfTheMaximumEverySecond) {
    struct Case {
        int ki, live, after;
    } cases[] = {{250, 100, 102}, {99, 50, 50}, {250, 249, 250}, {1000, 0, 10}};
    Open();
    for (const Case& c : cases) {
        Seconds(0.05);
        ui().RegisterKI(c.ki);
        ui().KILive = c.live;
        run.RunUntil([&] { return ui().KILive != c.live; }, 61);
        EXPECT_EQ(ui().KILive, c.after) << c.ki << "/" << c.live;
    }
}

TEST_F(Hud, VictoryPaysCoinsAndUnlocksTheNextLevelOnlyOnce) {
    Open();
    const int coins = GameManager::Coin();
    ui().Victoria();
    const int reward = std::stoi(ui().CoinWinText->text);
    const int bonus = std::stoi(ui().CoinWinBonusText->text);
    EXPECT_GE(reward, 50);
    EXPECT_LE(reward, 99);
    EXPECT_GE(bonus, 0);
    EXPECT_LE(bonus, 24);
    EXPECT_EQ(GameManager::Coin(), coins + reward + bonus);
    EXPECT_EQ(GameManager::LevelUnlock(), 2);
    EXPECT_TRUE(Shown("Win"));
    ui().Victoria();
    EXPECT_EQ(GameManager::LevelUnlock(), 2);
}

// Runs until a scene named "Scene<n>" stands, or a fresh battle has been built.
bool Reached(Hud& f, int scene, GameUI* current) {
    Ref<GameUI> old(current);
    return f.run.RunUntil(
        [&] {
            if (scene == kBattleScene) return GameUI::instance && !old;
            return f.Find("Scene" + std::to_string(scene)) != nullptr;
        },
        600);
}

TEST_F(Hud, ExitsLeaveThroughTheLoadingScreen) {
    struct Case {
        const char* button;
        int scene, levelAfter;
    } cases[] = {{"Win/Card/ReplayButton", kBattleScene, 3},
                 {"Lose/Card/HomeButton", kHomeScene, 3},
                 {"Win/Card/UpgradeHeroButton", kHeroScene, 3},
                 {"Win/Card/NextButton", kBattleScene, 4}};
    for (const Case& c : cases) {
        Battle b;
        b.level = 3;
        b.bosses = true;
        Open(b);
        Time::timeScale = 0;  // the result panels stand over a stopped game
        GameUI* old = &ui();
        Press(c.button);
        EXPECT_TRUE(Reached(*this, c.scene, old)) << c.button;
        EXPECT_EQ(GameManager::LevelSelect(), c.levelAfter) << c.button;
    }
    EXPECT_EQ(GameManager::LastSceneHero, kBattleScene);
}

TEST_F(Hud, NextNeverLeavesTheLevelTable) {
    Battle b;
    b.bosses = true;
    Open(b);
    ASSERT_TRUE(BossController::instance);
    const int last = BossController::instance->LevelCount() - 1;
    ASSERT_GT(last, 0);
    GameManager::SetLevelSelect(last);
    Press("Win/Card/NextButton");
    EXPECT_EQ(GameManager::LevelSelect(), last);
}

TEST_F(Hud, ConfirmingTheVideoRewardPaysSixHundredAndStartsTheNextLevel) {
    Battle b;
    b.bosses = true;
    Open(b);
    Press("Win/Card/RewardX2Button");  // no ad service here: only the click
    EXPECT_FALSE(Shown("Reward"));
    ui().RewardX2();
    EXPECT_TRUE(Shown("Reward"));
    const int coins = GameManager::Coin();
    GameUI* old = &ui();
    Time::timeScale = 0;
    Press("ConfirmRewardX2");
    EXPECT_EQ(GameManager::Coin(), coins + 600);
    EXPECT_EQ(old->CoinText->text, std::to_string(coins + 600));
    EXPECT_FALSE(old->Reward->activeSelf());
    EXPECT_EQ(GameManager::LevelSelect(), 1);
    EXPECT_TRUE(Reached(*this, kBattleScene, old));
}

TEST_F(Hud, PauseStopsTheGameAndShowsThePanelInRealTime) {
    Open();
    Press("PauseButton");
    EXPECT_EQ(Time::timeScale, 0);
    Frames(2);
    EXPECT_TRUE(Shown("PauseMenu/Pause"));
    Press("UnPauseButton");
    EXPECT_EQ(Time::timeScale, 1);
    Frames(2);
    EXPECT_FALSE(Shown("PauseMenu/Pause"));
}

}  // namespace
}  // namespace battletest
