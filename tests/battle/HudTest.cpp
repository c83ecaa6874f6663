// The battle HUD through the real scene: what it shows at the start, refills, regeneration,
// victory, and the exits of the result panels.
#include "../ads/FakeSdk.h"
#include "BattleFixture.h"
#include "content/common/Texts.h"
#include "ads/AdService.h"
#include "ads/AdSettings.h"
#include "battle/Boss.h"
#include "battle/BossController.h"
#include "content/battle/KeyHelp.h"
#include "content/battle/KeyList.h"
#include "platform/KeyValueStore.h"
#include "profile/AudioManager.h"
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
    const int ki = battle().KILive;
    Press("CastSkill_3");
    EXPECT_EQ(battle().KILive, ki);
}

TEST_F(Hud, RefillsAddATwentiethPerFrameAndAlwaysReachTheMaximum) {
    struct Case {
        int hp, live, end;
    } cases[] = {{1000, 15, 1044}, {1000, 990, 1000}, {1000, 999, 1000}, {1000, 1000, 1000}};
    Open();
    for (const Case& c : cases) {
        battle().RegisterHP(c.hp);
        battle().RegisterKI(c.hp);
        battle().HPLive = battle().KILive = c.live;
        battle().EatBeanHP();
        battle().EatBeanKI();
        Frames(30);
        EXPECT_EQ(battle().HPLive, c.end) << c.live;
        EXPECT_EQ(battle().KILive, c.end) << c.live;
        EXPECT_FALSE(battle().isIEHP);
        EXPECT_FALSE(battle().isIEKI);
    }
}

TEST_F(Hud, RegenerationAddsAHundredthOfTheMaximumEverySecond) {
    struct Case {
        int ki, live, after;
    } cases[] = {{250, 100, 102}, {99, 50, 50}, {250, 249, 250}, {1000, 0, 10}};
    Open();
    for (const Case& c : cases) {
        Seconds(0.05);
        battle().RegisterKI(c.ki);
        battle().KILive = c.live;
        run.RunUntil([&] { return battle().KILive != c.live; }, 61);
        EXPECT_EQ(battle().KILive, c.after) << c.ki << "/" << c.live;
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

// Used to show a random hero's figure, and to leave the HUD's coins at the battle's start.
TEST_F(Hud, VictoryShowsTheHeroWhoFoughtAndTheHudFollowsThePayment) {
    struct Case {
        const char* what;
        Battle battle;
        bool transform;
        const char* figure;
    } cases[] = {{"the active hero", {{0, 3}, 3}, false, "hero_3_figure"},
                 {"hero 0 only", {{0}, 0}, false, "hero_0_figure"},
                 {"transformed during the fight", {{0, 3}, 0}, true, "hero_3_figure"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.battle);
        if (c.transform) {
            Press("ZorvanButton");
            Seconds(1.6);
        }
        ui().Victoria();
        EXPECT_EQ(ui().TavroWinImage->sprite, c.figure);
        EXPECT_EQ(ui().CoinText->text, std::to_string(GameManager::Coin()));
    }
}

std::string BelowBanner(BattleFixture& f) {
    Object* banner = f.Find("NotificationBelow");
    if (!banner || !banner->activeInHierarchy()) return "";
    return f.Find("Belowtext")->GetComponent<Label>()->text;
}

bool TransformGreyed(BattleFixture& f) { return f.Find("ZorvanButton")->GetComponent<Image>()->color.r < 1; }

// Used to look pressable without a next hero, and a press did nothing and said nothing.
TEST_F(Hud, TheTransformButtonIsGreyedWithoutANextHeroAndSaysWhyWhenPressed) {
    const std::string why = "No hero to transform into: buy the next hero in the roster";
    struct Case {
        const char* what;
        Battle battle;
        bool greyed;
    } cases[] = {{"a new player: hero 0 only", {{0}, 0}, true},
                 {"the highest hero owned", {{0, 2, 5}, 5}, true},
                 {"a next hero owned", {{0, 2, 5}, 2}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.battle);
        Frames(100);  // let an earlier banner run out
        EXPECT_EQ(TransformGreyed(*this), c.greyed);
        Press("ZorvanButton");
        EXPECT_EQ(BelowBanner(*this), c.greyed ? why : "");
        EXPECT_EQ(player().ZorvanUpgrade, !c.greyed);
    }
    // The last transformation leaves no next hero.
    Seconds(1.6);
    ASSERT_EQ(hero()->idHero, 5);
    EXPECT_TRUE(TransformGreyed(*this));
    Seconds(2);
    Input::QueueKey(Key::T, true);  // the key says the same
    Frames(1);
    EXPECT_EQ(BelowBanner(*this), why);
}

struct KeysOverlay : BattleFixture {
    ~KeysOverlay() override { Application::hasKeyboard = true; }
    void Fresh() { Prefs::store().SetInt(content::KeyHelp::kShownKey, 0); }
};

TEST_F(KeysOverlay, TheFirstBattleShowsTheKeysOnceForEightSecondsOrUntilAKey) {
    Open();
    EXPECT_TRUE(Shown("KeyHelp"));
    Press("PauseButton");  // real time: a paused game does not keep it up
    Seconds(7.9);
    EXPECT_TRUE(Shown("KeyHelp"));
    Seconds(0.2);
    EXPECT_FALSE(Shown("KeyHelp"));

    Open();
    EXPECT_FALSE(Shown("KeyHelp")) << "once a profile";

    Fresh();
    Open();
    ASSERT_TRUE(Shown("KeyHelp"));
    Input::QueueKey(Key::Up, true);
    Frames(1);
    EXPECT_FALSE(Shown("KeyHelp"));

    Fresh();
    Application::hasKeyboard = false;  // a touch device has no keys to explain
    Open();
    EXPECT_FALSE(Shown("KeyHelp"));
    EXPECT_EQ(Find("KeyList"), nullptr);
}

TEST_F(KeysOverlay, ThePausePanelListsEveryKey) {
    Open();
    Press("PauseButton");
    Frames(15);
    Object* list = Find("Pause/Card/KeyList");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->activeInHierarchy());
    const size_t n = std::size(content::kBattleKeys);
    ASSERT_EQ(list->childCount(), 2 * n);
    for (size_t i = 0; i < n; ++i) {
        // The words --help prints, from the same table.
        const Strings& words = content::EnglishTexts();
        EXPECT_EQ(list->GetChild(2 * i)->GetComponent<Label>()->text, content::KeyText(words, content::kBattleKeys[i], "keys"));
        EXPECT_EQ(list->GetChild(2 * i + 1)->GetComponent<Label>()->text, content::KeyText(words, content::kBattleKeys[i], "does"));
    }
}

// Runs until a scene named "Scene<n>" stands, or a fresh battle has been built.
bool Reached(Hud& f, int scene, GameUI* current) {
    Ref<GameUI> old(current);
    return f.run.RunUntil(
        [&] {
            if (scene == kBattleScene) return f.Find("GameUI") && !old;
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
    ASSERT_TRUE(spawner());
    const int last = spawner()->LevelCount() - 1;
    ASSERT_GT(last, 0);
    b.level = last;
    Open(b);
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

// Pins the victory's watched video lost by leaving within the half second before its
// completion (the coin panel opened under the loading screen, or after the battle was gone,
// and paid nothing). The 600 coins are paid once whatever the player does next.
TEST_F(Hud, TheVictorysVideoCoinsArePaidOnceWhateverThePlayerDoesNext) {
    fake::Sdk sdk;
    sdk::MobileAds::Use(&sdk);
    AdSettings settings;
    settings.rewarded = {"reward-test", "reward-android", "reward-ios"};
    settings.interstitial = {"inter-test", "inter-android", "inter-ios"};
    ads::CreateAdService(settings);
    Frames(1);
    enum When { AfterTheBattleIsGone, UnderTheLoadingScreen, PanelLeftOpen };
    for (auto [when, what] : {std::pair{AfterTheBattleIsGone, "completes after the battle is gone"},
                              std::pair{UnderTheLoadingScreen, "completes under the loading screen"},
                              std::pair{PanelLeftOpen, "panel left open"}}) {
        SCOPED_TRACE(what);
        Battle b;
        b.bosses = true;
        Open(b);
        auto ad = sdk.Fill<fake::Rewarded>("rewarded");
        Frames(1);
        Time::timeScale = 0;
        const int coins = GameManager::Coin();
        Press("Win/Card/RewardX2Button");
        ASSERT_EQ(ad->shows, 1);
        ad->OnAdFullScreenContentClosed();
        Frames(1);
        if (when == PanelLeftOpen) {
            Seconds(0.6);
            ASSERT_TRUE(ui().Reward->activeSelf());
        }
        if (when == AfterTheBattleIsGone) engine.scenes().LoadScene(kHomeScene);
        else Press("Win/Card/HomeButton");
        if (when == UnderTheLoadingScreen) Seconds(0.6);
        ASSERT_TRUE(run.RunUntil([&] { return Find("Scene1") != nullptr; }, 600));
        Seconds(1);
        EXPECT_EQ(GameManager::Coin(), coins + 600);
    }
    sdk::MobileAds::Use(nullptr);
}

std::vector<Boss*> LiveBosses(Engine& engine) {
    std::vector<Boss*> out;
    for (const auto& o : engine.objects())
        if (!o->removed())
            if (auto* b = o->GetComponent<Boss>()) out.push_back(b);
    return out;
}

// Kills bosses, a whole HP's hit each, until the one alive is the level's last.
Boss* UpToTheLastBoss(Hud& f) {
    for (int guard = 0; guard < 200; ++guard) {
        auto bosses = LiveBosses(f.engine);
        if (bosses.empty()) return nullptr;
        const BossController& s = *f.spawner();
        if (s.CouterWaweCreate == s.totalWawe - 1 && s.totalBoss - s.CouterBossDie == 1 && bosses.size() == 1)
            return bosses.front();
        bosses.front()->ShowDamageTake(bosses.front()->HPLive);
        f.Frames(1);
    }
    return nullptr;
}

// Pins the double ending: the hero and the last boss dying in one frame showed both panels,
// paid the victory under the defeat panel, and a revive then spent a gem and left the victory
// panel up at time scale 1. The first death reported decides; after a revive from a defeat
// that came first, the fallen last boss gives the victory.
TEST_F(Hud, TheHeroAndTheLastBossDyingInOneFrameMakeOneEnding) {
    for (bool heroFirst : {true, false}) {
        SCOPED_TRACE(heroFirst ? "the hero's death reported first" : "the last boss's death reported first");
        Battle b;
        b.bosses = true;
        Open(b);
        Boss* last = UpToTheLastBoss(*this);
        ASSERT_NE(last, nullptr);
        const int coins = GameManager::Coin(), gems = GameManager::Gem();
        if (heroFirst) player().UpdateHP(battle().HPLive);
        last->ShowDamageTake(last->HPLive);
        if (!heroFirst) player().UpdateHP(battle().HPLive);
        Seconds(2);
        EXPECT_EQ(Time::timeScale, 0);
        EXPECT_NE(Shown("Win"), Shown("Lose")) << "exactly one result panel";
        if (!heroFirst) {
            EXPECT_TRUE(Shown("Win"));
            EXPECT_GT(GameManager::Coin(), coins);
            EXPECT_EQ(battle().ending(), ::Battle::Ending::Victory);
            continue;
        }
        EXPECT_TRUE(Shown("Lose"));
        EXPECT_EQ(GameManager::Coin(), coins) << "no victory paid under the defeat panel";
        Press("Lose/Card/UseGemButton");
        EXPECT_EQ(GameManager::Gem(), gems - 1);
        EXPECT_FALSE(Shown("Lose"));
        EXPECT_FALSE(Shown("Win"));
        EXPECT_EQ(Time::timeScale, 1);
        Seconds(2);
        EXPECT_TRUE(Shown("Win")) << "the revived hero wins the battle whose last boss fell";
        EXPECT_FALSE(Shown("Lose"));
        EXPECT_GT(GameManager::Coin(), coins);
        EXPECT_EQ(Time::timeScale, 0);
    }
}

// Pins the HUD reading LevelSelect, not the level fixed when the battle started: a write to
// LevelSelect during the battle changed the label, the victory's reward and the next level.
TEST_F(Hud, TheLabelTheRewardAndTheNextLevelFollowTheLevelFought) {
    GameManager::SetNumberHeroUnlock(1);
    GameManager::SetHeroUnlock(0, 0);
    GameManager::SetLevelSelect(0);
    engine.scenes().LoadScene(kBattleScene);
    ASSERT_TRUE(spawner());
    EXPECT_EQ(spawner()->LevelFought(), 0);
    GameManager::SetLevelSelect(4);  // written elsewhere once the battle has begun
    Frames(3);
    EXPECT_EQ(ui().LevelText->text, "Lv. 1");
    for (int round = 0; round < 20; ++round) {
        ui().Victoria();
        const int reward = std::stoi(ui().CoinWinText->text), bonus = std::stoi(ui().CoinWinBonusText->text);
        EXPECT_GE(reward, 50);
        EXPECT_LE(reward, 99) << "level 1's reward, not level 5's";
        EXPECT_LE(bonus, 24);
    }
    EXPECT_EQ(GameManager::LevelUnlock(), 2) << "winning level 1 opens level 2";
    Press("Win/Card/NextButton");
    EXPECT_EQ(GameManager::LevelSelect(), 1);
}

// Pins the music playing on while the battle is paused: the pause panel pauses it, resuming
// plays it on from where it was, and leaving the battle from the pause panel lets it play.
TEST_F(Hud, ThePausePanelPausesTheMusicAndResumeOrLeavingPlaysItAgain) {
    Open();
    AudioSource* music = AudioManager::instance->Music;
    ASSERT_FALSE(music->paused());
    Press("PauseButton");
    EXPECT_TRUE(music->paused());
    Press("UnPauseButton");
    EXPECT_FALSE(music->paused());
    Press("PauseButton");
    EXPECT_TRUE(music->paused());
    Press("Pause/Card/HomeButton");
    ASSERT_TRUE(run.RunUntil([&] { return Find("Scene1") != nullptr; }, 600));
    EXPECT_FALSE(music->paused()) << "the next screen plays its music";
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
