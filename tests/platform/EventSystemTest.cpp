// Presses go to the topmost shown UI target, else to the world collider under the pointer.
#include <gtest/gtest.h>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/RectTransform.h"
#include "platform/headless/HeadlessRunner.h"

namespace {

// Has no graphic of its own, so a press can reach it only through the collider on its object.
struct WorldTap : Component, PointerHandler {
    int downs = 0;
    void OnPointerDown(const PointerEvent&) override { ++downs; }
};

struct EventSystemTest : ::testing::Test {
    Engine engine;
    HeadlessRunner run{engine};
    Object* canvas = nullptr;

    void SetUp() override {
        CreateObject("cam")->AddComponent<Camera>();
        canvas = CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        auto* rt = canvas->AddComponent<RectTransform>();
        // Stretched with no size of its own, the canvas fills the screen, so the positions of its
        // children are screen pixels.
        rt->stretch = true;
        rt->size = {0, 0};
    }
    Object* Widget(const std::string& name, Rect r, Object* parent = nullptr) {
        Object* o = CreateObject(name, parent ? parent : canvas);
        // With zero anchor and pivot, the local position is the corner of the rectangle: {100,
        // 100, 200, 100} covers x from 100 to 300 and y from 100 to 200.
        o->AddComponent<RectTransform>(Vector2{0, 0}, Vector2{r.w, r.h}, Vector2{0, 0});
        o->localPosition = {r.x, r.y, 0};
        // The image is what makes the widget a target, so even one without a button takes the
        // presses on it.
        o->AddComponent<Image>();
        return o;
    }
    void Tap(float x, float y) {
        Input::QueuePointer(PointerAction::Down, {x, y});
        // Press and release get a frame each, so both are handled as separate steps.
        run.RunFrames(1);
        Input::QueuePointer(PointerAction::Up, {x, y});
        run.RunFrames(1);
    }
};

TEST_F(EventSystemTest, ClickReachesTheTopmostButtonAndAPanelAboveBlocksIt) {
    int clicks = 0;
    Object* b = Widget("Play", {100, 100, 200, 100});
    b->AddComponent<Button>([&] { ++clicks; });
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
    Object* panel = Widget("Panel", {0, 0, 800, 800});  // later sibling: drawn on top
    // The panel has no button, yet it takes the press and the one below hears nothing.
    Tap(150, 150);
    EXPECT_EQ(clicks, 1);
    panel->SetActive(false);
    Tap(150, 150);
    EXPECT_EQ(clicks, 2);
    b->GetComponent<Button>()->interactable = false;
    Tap(150, 150);
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventSystemTest, ReleaseOutsideThePressedButtonIsNoClick) {
    int clicks = 0;
    Widget("B", {100, 100, 100, 100})->AddComponent<Button>([&] { ++clicks; });
    Input::QueuePointer(PointerAction::Down, {150, 150});
    run.RunFrames(1);
    EXPECT_TRUE(engine.Find("B")->GetComponent<Button>()->pressed());
    // The release goes to the button that took the press, but outside its rectangle it does not
    // count as a click.
    Input::QueuePointer(PointerAction::Up, {900, 900});
    run.RunFrames(1);
    EXPECT_EQ(clicks, 0);
}

TEST_F(EventSystemTest, DragAndReleaseGoToTheTargetThatTookThePress) {
    std::vector<std::string> seen;
    Object* pad = Widget("Pad", {0, 0, 500, 500});
    auto* t = pad->AddComponent<PointerTarget>();
    // Each event is noted with its x position, so the list proves the order and the place as well
    // as the target.
    t->onDown = [&](const PointerEvent& e) { seen.push_back("down " + std::to_string(int(e.x))); };
    t->onDrag = [&](const PointerEvent& e) { seen.push_back("drag " + std::to_string(int(e.x))); };
    t->onUp = [&](const PointerEvent& e) { seen.push_back("up " + std::to_string(int(e.x))); };
    Input::QueuePointer(PointerAction::Down, {100, 100});
    run.RunFrames(1);
    Input::QueuePointer(PointerAction::Move, {1500, 100});  // dragged far outside the pad
    run.RunFrames(1);
    Input::QueuePointer(PointerAction::Up, {1600, 100});
    run.RunFrames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"down 100", "drag 1500", "up 1600"}));
    EXPECT_TRUE(Input::GetMouseButtonUp());
}

TEST_F(EventSystemTest, WithNoUiUnderThePointerTheWorldColliderTakesThePress) {
    Object* node = CreateObject("node");
    node->localPosition = {1, 1, 0};  // canvas (1160, 340) at 200 px a unit
    Collider2D::Box(node, {0.5f, 0.5f});
    auto* tap = node->AddComponent<WorldTap>();
    run.RunFrames(1);
    Tap(1160, 340);
    EXPECT_EQ(tap->downs, 1);
    // The cover spans 1100 to 1300 across and 300 to 500 down, so it lies over the node, and UI
    // comes before the world.
    Widget("Cover", {1100, 300, 200, 200});
    Tap(1160, 340);
    EXPECT_EQ(tap->downs, 1);
}

TEST(Camera, ScreenAndWorldPointsConvertBothWays) {
    Engine engine;
    Camera* cam = CreateObject("cam")->AddComponent<Camera>();
    // The top right corner lies 960 and 540 pixels from the centre, which at 200 pixels a unit is
    // 4.8 and 2.7.
    Vector3 w = cam->ScreenToWorldPoint({1920, 0, 0});
    EXPECT_NEAR(w.x, 4.8f, 1e-5);
    EXPECT_NEAR(w.y, 2.7f, 1e-5);
    // World y points up and screen y down, so one unit left and down of the centre is 960 - 200
    // and 540 + 200.
    Vector3 s = cam->WorldToScreenPoint({-1, -1, 0});
    EXPECT_NEAR(s.x, 760, 1e-3);
    EXPECT_NEAR(s.y, 740, 1e-3);
}

}  // namespace
