// A new player's first visit, from the splash through every menu screen to a battle.
#include "MenuFixture.h"
#include "menus/HeroManager.h"

namespace menutest {
namespace {

using NewPlayerJourneyTest = MenuTest;

TEST_F(NewPlayerJourneyTest, FromTheSplashThroughRewardsShopAndRosterIntoABattle) {
    engine.scenes().Register(kSplashScene, [] { BuildSplashScene({}); });
    VideosComplete();
    engine.scenes().LoadScene(kSplashScene);
    ASSERT_TRUE(ReachScene(kHomeScene, 600));
    run.RunFrames(2);

    Tap("ButtonComfirm");  // the daily reward opens by itself
    Tap("DetailRewardDaily/Card/BackButton");
    Tap("OpenFree");
    Tap("FreeButton_0");
    Tap("Free/Reward/Card/ConfirmButton");
    Tap("SpinFreeButton");
    Vector2 play = ScreenPoint(Get("MouseUpPlay"));
    Input::QueuePointer(PointerAction::Down, play);
    run.RunFrames(30);
    Release(play);
    ASSERT_TRUE(run.RunUntil([&] { return Shown("SpinObject/Reward"); }, 1200));
    Tap("SpinObject/Reward/Card/ConfirmButton");
    Tap("SpinObject/Card/OpenShop_0");
    ASSERT_TRUE(ReachScene(kShopScene));
    run.RunFrames(1);

    Tap("VideoButton_0");
    Tap("ConfirmVideoButton");
    Tap("BackButton");
    ASSERT_TRUE(ReachScene(kHomeScene));
    run.RunFrames(1);
    EXPECT_FALSE(Shown("DetailRewardDaily"));  // claimed today

    Tap("HeroButton");
    ASSERT_TRUE(ReachScene(kHeroScene));
    run.RunFrames(1);
    ASSERT_GE(GameManager::Coin(), 500);
    Tap("ChangeHero_1");
    Tap("MutiButton");  // buy
    run.RunSeconds(0.35);  // the button that just changed meaning takes taps again
    Tap("MutiButton");  // activate
    EXPECT_EQ(GameManager::HeroActive(), 1);
    Tap("PlayButton");
    ASSERT_TRUE(ReachScene(kLevelScene));
    run.RunFrames(1);
    Tap("LoadLevel_0");
    ASSERT_TRUE(ReachScene(kBattleScene));
    EXPECT_EQ(GameManager::LevelSelect(), 0);
    EXPECT_EQ(GameManager::LastSceneLevel, kHeroScene);
}

}  // namespace
}  // namespace menutest
