// Each scene brings its own message banners, and its dimmed panels and loading screen draw over
// its content. One banner canvas used to live across scenes: a message shown just before a change
// stayed up over the next screen and its loading screen.
#include "MenuFixture.h"
#include "menus/MenuServices.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"

namespace menutest {
namespace {

using SceneLayersTest = MenuTest;

size_t LiveNamed(const Engine& engine, const std::string& name) {
    size_t n = 0;
    for (Object* o : engine.FindAll(name, true)) n += !o->removed();
    return n;
}

TEST_F(SceneLayersTest, AMessageLeavesWithItsScene) {
    ClaimedToday();
    const int scenes[] = {kShopScene, kHeroScene, kHomeScene};
    Open(kHomeScene);
    for (int next : scenes) {
        SCOPED_TRACE(next);
        LoadScene::instance->LoadingSceneIsDone(next);  // through the loading screen, as every change goes
        run.RunFrames(90);       // the bar nearly full
        Notification::instance->Below("You are not enough coin");
        ASSERT_EQ(Banner(), "You are not enough coin");
        ASSERT_TRUE(ReachScene(next));
        run.RunFrames(2);
        EXPECT_EQ(Banner(), "") << "the message stayed over the next screen";
        EXPECT_EQ(LiveNamed(engine, "NotificationCanvas"), 1u);
        Notification::instance->Below("again");  // the new scene's banners answer
        EXPECT_EQ(Banner(), "again");
        run.RunSeconds(1.6);
    }
}

int OrderOf(const Engine& engine, const std::string& name) {
    Object* o = engine.Find(name);
    return o && o->GetComponent<Canvas>() ? o->GetComponent<Canvas>()->sortingOrder : -1;
}

TEST_F(SceneLayersTest, PanelsAndTheLoadingScreenDrawOverTheScreenAndTheAdBannerBetween) {
    ClaimedToday();
    for (int scene : {kHomeScene, kShopScene}) {
        SCOPED_TRACE(scene);
        Open(scene);
        const int screen = OrderOf(engine, "Canvas"), panels = OrderOf(engine, "PanelCanvas");
        const int loading = OrderOf(engine, "LoadCanvas"), banners = OrderOf(engine, "NotificationCanvas");
        EXPECT_LT(screen, 50);  // the house ad banner's canvas draws at 50
        EXPECT_GT(panels, 50);
        EXPECT_GT(loading, panels);
        EXPECT_GT(banners, loading);
    }
}

}  // namespace
}  // namespace menutest
