// The level map: node looks, the marker and camera on the newest level, taps and drags.
#include "MenuFixture.h"
#include "content/menus/LevelMapLayout.h"
#include "menus/ManagerLevel.h"
#include "platform/Input.h"
#include "platform/MenuFocus.h"
#include "platform/SpriteRenderer.h"

namespace menutest {
namespace {

using content::menus::NodePosition;

struct LevelMapTest : MenuTest {
    static std::string Node(int i) { return "LoadLevel_" + std::to_string(i); }
    std::string Look(int i) const { return Script<SpriteRenderer>(Node(i))->sprite; }
    float CameraX() const { return Get("mainCamera")->position().x; }
    bool Loading() { return engine.scenes().pendingLoads() > 0; }
};

TEST_F(LevelMapTest, NodesShowTheirLookNumberAndTheMarkerSitsOnTheNewestLevel) {
    struct Case {
        int unlock;
        float cameraX;  // where the map opens
    };
    const float half = 2.7f * 1920.0f / 1080.0f;
    const Case cases[] = {
        {1, content::menus::kMapLeft + half},  // level 1 is near the left end: pushed right
        {12, NodePosition(11).x},
        {60, content::menus::kMapRight - half},
        {75, content::menus::kMapLeft + half},  // every level open: the camera keeps its place
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlock);
        GameManager::SetLevelUnlock(c.unlock);
        Open(kLevelScene);
        for (int i = 0; i < 60; ++i) {
            const bool open = i < c.unlock, star = (i + 1) % 5 == 0;
            const std::string want = open ? (star ? "node_star" : "node_unlocked") : (star ? content::menus::kLockedStarSprite : "node_locked");
            EXPECT_EQ(Look(i), want) << i;
            EXPECT_EQ(ManagerLevel::instance->statusLevel[static_cast<size_t>(i)], open ? 1 : 0) << i;
            Object* badge = Get(Node(i))->GetChild(0);
            EXPECT_EQ(badge->activeSelf(), open) << i;
            if (open) {
                EXPECT_EQ(badge->GetChild(0)->GetComponent<WorldText>()->text, std::to_string(i + 1));
            }
        }
        Object* marker = Get("Musty");
        if (c.unlock <= 60) {
            EXPECT_EQ(marker->parent(), Get(Node(c.unlock - 1)));
            EXPECT_EQ(marker->localPosition, Vector3(0, 0, 0));
        } else {
            EXPECT_EQ(marker->parent(), nullptr);
        }
        EXPECT_NEAR(CameraX(), c.cameraX, 1e-3);
    }
}

// Pins the pin always showing the first hero's face, whoever fights: it shows the active hero.
TEST_F(LevelMapTest, TheMarkerShowsTheActiveHerosFace) {
    for (int hero : {0, 3, 6}) {
        SCOPED_TRACE(hero);
        if (!GameManager::CheckUnlockHero(hero)) GameManager::UpdateHeroUnlock(hero);
        GameManager::SetHeroActive(hero);
        Open(kLevelScene);
        EXPECT_EQ(Script<SpriteRenderer>("Musty/Pin")->sprite, "map_marker_" + std::to_string(hero));
    }
}

// A won level shows how well it was won: its best win's stars under it. A level won before the
// stars were kept shows its check alone.
TEST_F(LevelMapTest, AWonLevelShowsTheStarsOfItsBestWin) {
    GameManager::SetLevelUnlock(5);
    GameManager::RecordStars(0, 3);
    GameManager::RecordStars(2, 2);
    GameManager::RecordStars(3, 1);
    Open(kLevelScene);
    struct Case {
        int level, stars;  // 0: no row of stars
    } cases[] = {{0, 3}, {1, 0}, {2, 2}, {3, 1}, {4, 0}, {5, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Object* row = Get(Node(c.level))->Find("Stars");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->activeSelf(), c.stars > 0);
        for (int k = 0; k < 3 && c.stars > 0; ++k)
            EXPECT_EQ(row->GetChild(static_cast<size_t>(k))->GetComponent<SpriteRenderer>()->color == Color::White(), k < c.stars)
                << "star " << k;
        EXPECT_EQ(Get(Node(c.level))->Find("Won")->activeSelf(), c.level < 4) << "the won check";
    }
}

TEST_F(LevelMapTest, ATapOnAnUnlockedNodeStartsItsBattleAndALockedOneOnlyClicks) {
    GameManager::SetLevelUnlock(3);
    Open(kLevelScene);
    Tap(Node(3));  // the first locked node
    EXPECT_EQ(Count(Sounds(), "ClickButton"), 1);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(GameManager::LevelSelect(), 0);
    Tap(Node(2));
    EXPECT_EQ(GameManager::LevelSelect(), 2);
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(ReachScene(kBattleScene));
}

// The keys walk the open levels: they start on the newest, the map scrolls to the level chosen,
// a locked level is never chosen, and Enter starts the chosen one.
TEST_F(LevelMapTest, TheKeysWalkTheOpenLevelsAndTheMapScrollsToTheChosenOne) {
    GameManager::SetLevelUnlock(12);
    Open(kLevelScene);
    auto key = [&](Key k) {
        Input::QueueKey(k, true);
        run.RunFrames(1);
        Input::QueueKey(k, false);
        run.RunFrames(1);
    };
    auto* focus = Script<MenuFocus>("MenuFocus");
    key(Key::Right);  // shows where the focus stands
    ASSERT_EQ(focus->focused(), Get(Node(11))) << focus->focused()->Path();
    for (int i = 10; i >= 0; --i) {
        key(Key::Left);
        EXPECT_EQ(focus->focused(), Get(Node(i))) << focus->focused()->Path();
    }
    EXPECT_NEAR(CameraX(), content::menus::kMapLeft + 2.7f * 1920.0f / 1080.0f, 1e-3);  // scrolled back to the start
    for (int i = 0; i < 20; ++i) {
        key(Key::Right);
        for (int locked = 12; locked < 60; ++locked) EXPECT_NE(focus->focused(), Get(Node(locked)));
    }
    for (int i = 0; i < 20 && focus->focused() != Get(Node(0)); ++i) key(Key::Left);
    ASSERT_EQ(focus->focused(), Get(Node(0)));
    key(Key::Enter);
    EXPECT_EQ(GameManager::LevelSelect(), 0);
    EXPECT_TRUE(Loading());
}

// Mend: the map follows a dragging finger, so measured on the moved map a slow drag never left
// the node and its release started the level.
TEST_F(LevelMapTest, ADragOffTheNodeCancelsTheTapEvenWhenTheMapFollowsIt) {
    struct Case {
        const char* what;
        float dx;
        int frames;
        bool back;  // returns to the node before the release
    };
    const Case cases[] = {
        {"quick drag and back", 120, 2, true},
        {"slow drag and back", 120, 30, true},
        {"slow drag away", 160, 40, false},
    };
    GameManager::SetLevelUnlock(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(kLevelScene);
        Vector2 at = ScreenPoint(Get(Node(29)));
        Input::QueuePointer(PointerAction::Down, at);
        run.RunFrames(1);
        EXPECT_EQ(Script<SpriteRenderer>(Node(29))->color.a, 0.8f);
        Vector2 end = Drag(at, c.dx, 0, c.frames);
        if (c.back) end = Drag(end, -c.dx, 0, c.frames);
        Release(end);
        EXPECT_FALSE(Loading());
        EXPECT_EQ(Script<SpriteRenderer>(Node(29))->color, Color::White());
    }
    Open(kLevelScene);  // a finger that stays within the node still taps
    Vector2 at = ScreenPoint(Get(Node(29)));
    Input::QueuePointer(PointerAction::Down, at);
    run.RunFrames(1);
    Release(Drag(at, 20, 0, 4));
    EXPECT_TRUE(Loading());
}

TEST_F(LevelMapTest, TheCameraFollowsTheDragAndStaysWithinTheEnds) {
    GameManager::SetLevelUnlock(30);
    Open(kLevelScene);
    const float start = CameraX();
    Input::QueuePointer(PointerAction::Down, {1200, 700});
    run.RunFrames(1);
    Vector2 end = Drag({1200, 700}, -400, 0, 10);
    EXPECT_NEAR(CameraX(), start + 2.0f, 1e-3);  // 400 px at 200 px a unit, the map under the finger
    Drag(end, 30000, 0, 10);
    const float half = 2.7f * 1920.0f / 1080.0f;
    EXPECT_NEAR(CameraX(), content::menus::kMapLeft + half, 1e-3);
    Release({1200, 700});
    Input::QueuePointer(PointerAction::Down, {200, 700});
    run.RunFrames(1);
    Release(Drag({200, 700}, -60000, 0, 20));
    EXPECT_NEAR(CameraX(), content::menus::kMapRight - half, 1e-3);
}

TEST_F(LevelMapTest, ThePanelShowsTheCurrenciesAndLeadsToTheShopAndBack) {
    GameManager::SetGem(42);
    GameManager::LastSceneLevel = kHeroScene;
    Time::timeScale = 0;
    Open(kLevelScene);
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(Text("GemText"), "42");
    Tap("OpenShop_2");
    ASSERT_TRUE(ReachScene(kShopScene));
    EXPECT_EQ(GameManager::LastSceneShop, kLevelScene);
    EXPECT_EQ(GameManager::IdShopReQuest, 2);
    Open(kLevelScene);
    Tap("BackButton");
    EXPECT_TRUE(ReachScene(kHeroScene));
}

}  // namespace
}  // namespace menutest
