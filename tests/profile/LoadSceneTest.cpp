// The loading bar's two paces, the navigation between the menus and the start-up splash.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "platform/Engine.h"
#include "platform/MemoryStore.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/headless/HeadlessRunner.h"
#include "profile/GameManager.h"
#include "profile/LoadScene.h"
#include "profile/Loading.h"

namespace {

// Every test scene holds a loading screen and an object named after its number.
void BuildNumberedScene(int number) {
    CreateObject("Scene" + std::to_string(number));
    // The tests call LoadScene::instance again right after a scene change, so each numbered scene
    // needs a loading screen of its own.
    content::BuildLoadScreen();
}

struct LoadSceneTest : ::testing::Test {
    // Members are destroyed in reverse order, so the runner goes before the engine it was built
    // on, and the store outlives both.
    MemoryStore store;
    Engine engine;
    HeadlessRunner run{engine};

    // The preferences' store and the navigation fields are static and would carry over from one
    // test to the next. The fixed seed makes the random draws repeat from run to run.
    void SetUp() override {
        Prefs::Use(&store);
        GameManager::ResetNavigation();
        Random::Seed(7);
        // The number is captured by value because the builder runs at a later scene load, when the
        // loop variable is gone.
        for (int n = 1; n <= 5; ++n) engine.scenes().Register(n, [n] { BuildNumberedScene(n); });
    }
    // Prefs must let go of the store here, since the store dies with the fixture.
    void TearDown() override { Prefs::Use(nullptr); }

    // Steps until the scene changes; returns the distinct percent texts the bar showed on the way.
    std::vector<std::string> RunBar(int frames, int& framesTaken) {
        // Only changes are recorded, so a percentage shown for two frames appears once. The frame
        // that switches the scene is counted too. If no switch comes, the loop stops at the limit
        // and the caller's check of the current scene fails.
        const int from = engine.scenes().current();
        // The label goes away with its scene, so it is held by a Ref that can be tested before
        // each read.
        Ref<Label> percent(LoadScene::instance->Percent);
        std::vector<std::string> texts{percent->text};
        framesTaken = 0;
        while (engine.scenes().current() == from && framesTaken < frames) {
            run.RunFrames(1);
            ++framesTaken;
            if (percent && texts.back() != percent->text) texts.push_back(percent->text);
        }
        return texts;
    }
};

TEST_F(LoadSceneTest, FixedPaceTakesHundredStepsAndEndsAtNinetyNine) {
    engine.scenes().LoadScene(1);
    LoadScene::instance->LoadingSceneIsDone(4);
    EXPECT_TRUE(LoadScene::instance->Load->activeSelf());
    int frames = 0;
    std::vector<std::string> texts = RunBar(400, frames);
    ASSERT_EQ(engine.scenes().current(), 4);
    EXPECT_EQ(texts.back(), "99%");
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 102);
}

TEST_F(LoadSceneTest, RandomPaceTakesHundredAndOneStepsAndEndsFull) {
    engine.scenes().LoadScene(3);
    Time::timeScale = 0;  // the victory screen stops game time: the bar runs on real time
    LoadScene::instance->LoadingSceneAsync(5);
    int frames = 0;
    std::vector<std::string> texts = RunBar(400, frames);
    ASSERT_EQ(engine.scenes().current(), 5);
    EXPECT_EQ(texts.back(), "100%");
    EXPECT_GE(frames, 101);
    EXPECT_LE(frames, 130);  // the longest draw, 2.0 s, takes 1.01 * 2.0 s = about 122 frames
}

TEST_F(LoadSceneTest, BarReadsOneTwoThreeFourFourFive) {
    engine.scenes().LoadScene(1);
    LoadScene::instance->LoadingSceneIsDone(2);
    // Sampled frame by frame rather than through RunBar, which would merge the repeated 4%. The
    // first entry is read before any frame has run, so 1% must be set within the call. Five frames
    // fall well short of the hundred or so that the switch needs, so the plain pointer stays good.
    Label* percent = LoadScene::instance->Percent;
    std::vector<std::string> texts{percent->text};
    for (int i = 0; i < 5; ++i) {
        run.RunFrames(1);
        texts.push_back(percent->text);
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"1%", "2%", "3%", "4%", "4%", "5%"}));
}

TEST_F(LoadSceneTest, RosterFromBattleThenShopFromRosterGoesBackTheSameWay) {
    engine.scenes().LoadScene(5);
    GameManager::OpenHero(5);
    run.RunUntil([&] { return engine.scenes().current() == 3; }, 300);
    ASSERT_EQ(engine.scenes().current(), 3);

    GameManager::OpenShop(3, 2);
    EXPECT_EQ(GameManager::LastSceneShop, 3);
    EXPECT_EQ(GameManager::IdShopReQuest, 2);
    run.RunUntil([&] { return engine.scenes().current() == 2; }, 300);
    ASSERT_EQ(engine.scenes().current(), 2);

    // The instance is fetched anew after each change because the previous screen belonged to the
    // scene just left. Opening the shop must leave LastSceneHero at 5, or the second step back
    // would miss the battle.
    LoadScene::instance->LoadingSceneIsDone(GameManager::LastSceneShop);  // the shop's back button
    run.RunUntil([&] { return engine.scenes().current() == 3; }, 300);
    ASSERT_EQ(engine.scenes().current(), 3);

    LoadScene::instance->LoadingSceneIsDone(GameManager::LastSceneHero);  // the roster's back button
    run.RunUntil([&] { return engine.scenes().current() == 5; }, 300);
    EXPECT_EQ(engine.scenes().current(), 5);
}

TEST_F(LoadSceneTest, OpenLevelRecordsTheSceneToGoBackTo) {
    engine.scenes().LoadScene(3);
    GameManager::OpenLevel(3);
    EXPECT_EQ(GameManager::LastSceneLevel, 3);
    run.RunUntil([&] { return engine.scenes().current() == 4; }, 300);
    EXPECT_EQ(engine.scenes().current(), 4);
    GameManager::ResetNavigation();  // as at the next launch
    // LastSceneLevel was 3 just above, so the sum shows whether the reset reached it.
    EXPECT_EQ(GameManager::LastSceneLevel + GameManager::LastSceneHero + GameManager::LastSceneShop +
                  GameManager::IdShopReQuest,
              0);
}

TEST_F(LoadSceneTest, DressingPicksFromTheListsAndShowsThePanel) {
    engine.scenes().LoadScene(1);
    LoadScene* load = LoadScene::instance;
    EXPECT_FALSE(load->Load->activeSelf());
    load->LoadingSceneIsDone(2);
    EXPECT_TRUE(load->Load->activeSelf());
    // The picks are random, so the test asks only that each one comes from its list, not which one
    // it is.
    auto in = [](const std::vector<std::string>& list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    EXPECT_TRUE(in(load->tip, load->Tips->text));
    EXPECT_TRUE(in(load->Figure, load->FigureImage->sprite));
    EXPECT_TRUE(in(load->Enemy, load->EnemyImage->sprite));
}

TEST_F(LoadSceneTest, SecondLoadingScreenInTheSceneRemovesItself) {
    engine.scenes().LoadScene(1);
    LoadScene* first = LoadScene::instance;
    // No frame runs before the checks: the newcomer must give way while it is being built, leaving
    // the first screen as the instance.
    Object* second = content::BuildLoadScreen();
    EXPECT_EQ(LoadScene::instance, first);
    EXPECT_TRUE(second->removed());
}

TEST_F(LoadSceneTest, SplashLetsTheHomeSceneInAfterSixSecondsWithThreeDots) {
    // SetUp registers scenes 1 to 5 only, so the splash is added as scene 0.
    engine.scenes().Register(0, [] { BuildSplashScene({}); });
    engine.scenes().LoadScene(0);
    Loading* loading = engine.Find("Loading")->GetComponent<Loading>();
    Ref<Label> text(loading->LoadText);
    EXPECT_EQ(text->text, "LOADING");  // as authored until the first step
    std::string lastText;
    // The frame limit ends the loop if the splash never switches. The text is copied each frame
    // because the label is gone once scene 1 is in.
    while (engine.scenes().current() == 0 && Time::frameCount < 1000) {
        run.RunFrames(1);
        if (text) lastText = text->text;
    }
    ASSERT_EQ(engine.scenes().current(), 1);
    EXPECT_EQ(lastText, "LOADING . . .");
    // 12 waits of 0.5 s from the first frame, then the switch on the next frame.
    EXPECT_GE(Time::time, 6.0);
    // 12 * 0.5 s gives 6.0 s. Three steps of slack cover the first frame and the switch, and the
    // tiny extra absorbs rounding in the summed time.
    EXPECT_LE(Time::time, 6.0 + 3 * HeadlessRunner::kStep + 1e-6);
}

}  // namespace
