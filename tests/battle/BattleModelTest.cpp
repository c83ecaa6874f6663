// The Battle on its own, without a scene: the ending's rules, the hero's fall and bars, the KI
// regeneration and the level the exits go on to.
#include <gtest/gtest.h>

#include <vector>

#include "battle/Battle.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "profile/GameManager.h"

namespace {

using Ending = Battle::Ending;

// What each claim returns, and the ending after it; a revive between claims lifts a defeat.
TEST(BattleModel, TheFirstEndingHoldsUntilARevivedHeroFightsOn) {
    enum Step { Win, Lose, Revive };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<bool> granted;  // one per claim
        Ending after;
    } cases[] = {
        {"the last boss first", {Win, Lose}, {true, false}, Ending::Victory},
        {"the hero first", {Lose, Win}, {true, false}, Ending::Defeat},
        {"a revive, then the held victory", {Lose, Win, Revive, Win}, {true, false, true}, Ending::Victory},
        {"a revive does not undo a victory", {Win, Revive, Lose}, {true, false}, Ending::Victory},
        {"the same ending twice", {Lose, Lose}, {true, true}, Ending::Defeat},
        {"a revive, then a second fall", {Lose, Revive, Lose}, {true, true}, Ending::Defeat},
        {"a revive with nothing to lift", {Revive}, {}, Ending::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Battle battle;
        std::vector<bool> granted;
        for (Step s : c.steps) {
            if (s == Revive) battle.LiftDefeat();
            else granted.push_back(battle.ClaimEnding(s == Win ? Ending::Victory : Ending::Defeat));
        }
        EXPECT_EQ(granted, c.granted);
        EXPECT_EQ(battle.ending(), c.after);
    }
}

TEST(BattleModel, TheHeroFallsAtZeroAndTheBarsStayBetweenEmptyAndFull) {
    struct Case {
        int hp, live, hit;
        bool falls;
        float fill;
    } cases[] = {
        {1000, 1000, 999, false, 0.001f},
        {1000, 1000, 1000, true, 0},  // exactly to 0 is a fall
        {1000, 1000, 1500, true, 0},
        {1000, 1044, 0, false, 1},  // a refill's last step overshoots: the bar stays full
        {0, 0, 0, true, 0},         // no fighter yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.live - c.hit);
        Battle battle;
        battle.RegisterHP(c.hp);
        battle.HPLive = c.live;
        EXPECT_EQ(battle.UpdateHP(c.hit), c.falls);
        EXPECT_EQ(battle.HPLive, c.live - c.hit);
        EXPECT_FLOAT_EQ(battle.HPFill(), c.fill);
    }
}

// Each fighter comes with full HP and KI, whatever the last one had left.
TEST(BattleModel, ANewFighterStartsFullAndIsCounted) {
    Battle battle;
    battle.RegisterFighter(0, 1000, 1000);
    battle.UpdateHP(400);
    battle.UpdateKI(900);
    battle.RegisterFighter(5, 4300, 2500);
    EXPECT_EQ(battle.idHero, 5);
    EXPECT_EQ(battle.fighters, 2);
    EXPECT_EQ(battle.HPLive, 4300);
    EXPECT_EQ(battle.KILive, 2500);
    EXPECT_FLOAT_EQ(battle.KIFill(), 1);
}

// A refill's last step may take KI past the maximum; the next second's regeneration puts it back.
TEST(BattleModel, RegenerationBringsARefillsOvershootBackToTheMaximum) {
    Battle battle;
    battle.RegisterKI(1000);
    battle.KILive = 1044;
    battle.Regen();
    EXPECT_EQ(battle.KILive, 1000);
}

// The exits go on from the level fought, not from what LevelSelect says by then; the last level
// of the table leads to itself. Without a level table the battle follows LevelSelect.
TEST(BattleModel, TheNextLevelFollowsTheLevelFought) {
    MemoryStore store;
    Prefs::Use(&store);
    struct Case {
        int level, count, selected, fought, next;
    } cases[] = {{3, 60, 9, 3, 4}, {59, 60, 59, 59, 59}, {0, 1, 0, 0, 0}, {0, 0, 7, 7, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Battle battle;
        if (c.count > 0) battle.FixLevel(c.level, c.count);
        GameManager::SetLevelSelect(c.selected);
        EXPECT_EQ(battle.LevelFixed(), c.count > 0);
        EXPECT_EQ(battle.LevelFought(), c.fought);
        EXPECT_EQ(battle.NextLevel(), c.next);
    }
    Prefs::Use(nullptr);
}

}  // namespace
