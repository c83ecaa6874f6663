// Rect anchors, the canvas width that follows the window, the safe area and the camera's view.
#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"

namespace {

// Checks layout arithmetic by setting a window size on the static Screen, then reading back rects,
// insets and camera edges in canvas units with y growing downwards. The fixture builds a canvas
// that fills the screen, and Rt hangs widgets on it or on a given parent. Rects are computed when
// asked for, so a test may resize the window or change a scale after building its widgets and
// measure them again. Screen's state outlives a test, so it has to be reset around each use.
struct RectAnchorTest : ::testing::Test {
    Engine engine;
    Object* canvas = nullptr;

    void SetUp() override {
        Screen::Reset();
        canvas = CreateObject("canvas");
        canvas->AddComponent<Canvas>();
        // Size is added to the span between the anchors, so a stretched rect of size zero fills
        // its parent exactly.
        canvas->AddComponent<RectTransform>()->stretch = true;
        canvas->GetComponent<RectTransform>()->size = {0, 0};
    }
    void TearDown() override { Screen::Reset(); }

    RectTransform* Rt(Vector2 anchorMin, Vector2 anchorMax, Vector2 size, Vector2 pivot, Vector2 offset,
                      Object* parent = nullptr) {
        Object* o = CreateObject("w", parent ? parent : canvas);
        auto* rt = o->AddComponent<RectTransform>(anchorMin, size, pivot);
        rt->anchorMax = anchorMax;
        // The offset runs from the anchor point to the widget's pivot; with y downwards, a widget
        // hung from the bottom edge needs a negative y to move up.
        o->localPosition = {offset.x, offset.y, 0};
        return rt;
    }
};

void ExpectRect(Rect r, Rect want) {
    EXPECT_NEAR(r.x, want.x, 0.01f);
    EXPECT_NEAR(r.y, want.y, 0.01f);
    EXPECT_NEAR(r.w, want.w, 0.01f);
    EXPECT_NEAR(r.h, want.h, 0.01f);
}

// Width is 1080 * w / h in whole pixels: 1280x720 gives 1920, and 1080x2340 gives 498.46, kept as
// 498.
TEST(ScreenTest, CanvasIs1080HighAndAsWideAsTheWindowsShape) {
    struct Case {
        int w, h, canvasWidth;
    } cases[] = {{1440, 1080, 1440}, {1280, 720, 1920}, {2340, 1080, 2340}, {2520, 1080, 2520},
                 {1024, 768, 1440}, {3840, 2160, 1920}, {1080, 2340, 498}};
    for (const auto& c : cases) {
        Screen::SetWindow(c.w, c.h);
        EXPECT_EQ(Screen::width, c.canvasWidth) << c.w << "x" << c.h;
        EXPECT_EQ(Screen::height, 1080);
        EXPECT_EQ(Screen::portrait(), c.h > c.w);
    }
    Screen::SetWindow(0, 0);  // a minimised window reports no size: the last shape stays
    EXPECT_EQ(Screen::width, 498);
    // This test runs without the fixture, so it must put the shared Screen back itself.
    Screen::Reset();
}

TEST(ScreenTest, InsetsInWindowPixelsBecomeCanvasPixelsAndNeverSwallowTheScreen) {
    // The insets are given as left, right, top, bottom. The factor is 1080 / 540 = 2, so 65 on the
    // left becomes 130.
    Screen::SetWindow(1170, 540, {65, 20, 0, 24});  // half the canvas's pixels: insets double
    EXPECT_EQ(Screen::width, 2340);
    const Insets in = Screen::safeInsets();
    EXPECT_FLOAT_EQ(in.left, 130);
    EXPECT_FLOAT_EQ(in.right, 40);
    EXPECT_FLOAT_EQ(in.bottom, 48);
    ExpectRect(Screen::SafeArea(), {130, 0, 2340 - 170, 1080 - 48});
    Screen::SetWindow(1000, 1000, {900, 900, 0, 0});  // absurd: scaled down to leave 10%
    // Each 900 becomes 972 on a 1080-wide canvas, 1944 together, so both shrink until a tenth of
    // the width, 108, is left.
    EXPECT_NEAR(Screen::SafeArea().w, 108, 0.5f);
    Screen::Reset();
}

// One table: each widget's anchors, size, pivot and offset, and where it lands at 4:3 and 21:9.
TEST_F(RectAnchorTest, CornersEdgesCentreAndStretchFollowTheCanvasWidth) {
    struct Case {
        const char* what;
        Vector2 aMin, aMax, size, pivot, offset;
        Rect at4x3, at21x9;
    } cases[] = {
        {"top left", {0, 0}, {0, 0}, {200, 100}, {0, 0}, {20, 30}, {20, 30, 200, 100}, {20, 30, 200, 100}},
        {"top right", {1, 0}, {1, 0}, {200, 100}, {1, 0}, {-20, 30}, {1220, 30, 200, 100}, {2300, 30, 200, 100}},
        {"bottom left", {0, 1}, {0, 1}, {300, 300}, {0.5f, 0.5f}, {200, -200}, {50, 730, 300, 300}, {50, 730, 300, 300}},
        {"bottom right", {1, 1}, {1, 1}, {100, 100}, {1, 1}, {0, 0}, {1340, 980, 100, 100}, {2420, 980, 100, 100}},
        {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0.5f, 0.5f}, {0, 0}, {420, 340, 600, 400}, {960, 340, 600, 400}},
        {"top bar", {0, 0}, {1, 0}, {-40, 150}, {0.5f, 0}, {0, 0}, {20, 0, 1400, 150}, {20, 0, 2480, 150}},
        {"full", {0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {0, 0}, {0, 0, 1440, 1080}, {0, 0, 2520, 1080}},
    };
    for (const auto& c : cases) {
        // Built once and measured at both widths. For "top right" at 1440: 1440 - 20 - 200 = 1220.
        // For "top bar" the width is 1440 - 40 = 1400, centred on 720, so x is 20.
        RectTransform* rt = Rt(c.aMin, c.aMax, c.size, c.pivot, c.offset);
        Screen::SetWindow(1440, 1080);
        // ExpectRect reports its own lines on failure, so the trace is what names the table row.
        SCOPED_TRACE(c.what);
        ExpectRect(rt->ScreenRect(), c.at4x3);
        Screen::SetWindow(2520, 1080);
        ExpectRect(rt->ScreenRect(), c.at21x9);
    }
}

TEST_F(RectAnchorTest, ChildrenOfACanvasKeepToTheSafeAreaWhileCoversReachTheEdges) {
    Screen::SetWindow(2340, 1080, {130, 40, 0, 48});
    RectTransform* pause = Rt({1, 0}, {1, 0}, {100, 100}, {1, 0}, {0, 0});
    ExpectRect(pause->ScreenRect(), {2340 - 40 - 100, 0, 100, 100});
    RectTransform* pad = Rt({0, 1}, {0, 1}, {300, 300}, {0, 1}, {0, 0});
    ExpectRect(pad->ScreenRect(), {130, 1080 - 48 - 300, 300, 300});
    // A panel's rect nested inside a full-screen node still sits in the safe area...
    RectTransform* root = Rt({0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {0, 0});
    RectTransform* card = Rt({0.5f, 0.5f}, {0.5f, 0.5f}, {600, 400}, {0.5f, 0.5f}, {0, 0}, root->gameObject);
    // The safe area is 2340 - 130 - 40 = 2170 wide and 1080 - 48 = 1032 high, so the card lands at
    // 915, 316.
    ExpectRect(card->ScreenRect(), {130 + (2170 - 600) / 2.0f, (1032 - 400) / 2.0f, 600, 400});
    // ...while its shade covers the whole screen.
    RectTransform* shade = Rt({0, 0}, {1, 1}, {0, 0}, {0.5f, 0.5f}, {0, 0}, root->gameObject);
    shade->coverScreen = true;
    ExpectRect(shade->ScreenRect(), {0, 0, 2340, 1080});
}

TEST_F(RectAnchorTest, AScaledPanelScalesWhatItHolds) {
    RectTransform* card = Rt({0.5f, 0.5f}, {0.5f, 0.5f}, {1600, 800}, {0.5f, 0.5f}, {0, 0});
    RectTransform* button = Rt({1, 1}, {1, 1}, {200, 100}, {1, 1}, {-40, -20}, card->gameObject);
    // Set after the button is placed: the scale is applied on measuring and reaches down to
    // children. The card shrinks about its centre pivot, from 1600x800 to 800x400.
    card->gameObject->localScale = {0.5f, 0.5f, 1};
    ExpectRect(card->ScreenRect(), {560, 340, 800, 400});
    // The button keeps its corner of the card; its size and offset halve with it.
    ExpectRect(button->ScreenRect(), {560 + 800 - 20 - 100, 340 + 400 - 10 - 50, 100, 50});
    EXPECT_FLOAT_EQ(RectTransform::UiScale(button->gameObject).x, 0.5f);
}

TEST_F(RectAnchorTest, CameraShowsFixedHeightAndTheWindowsWidth) {
    Object* cam = CreateObject("cam");
    auto* camera = cam->AddComponent<Camera>();
    cam->SetPosition({3, 1, -10});
    struct Case {
        int w, h;
        float half;
    } cases[] = {{1440, 1080, 3.6f}, {1920, 1080, 4.8f}, {2340, 1080, 5.85f}, {2520, 1080, 6.3f}};
    // Half the view's height stays 2.7 world units, so half its width is 2.7 * w / h: 2340x1080
    // gives 5.85.
    for (const auto& c : cases) {
        Screen::SetWindow(c.w, c.h);
        EXPECT_NEAR(camera->HalfWidth(), c.half, 1e-4f);
        EXPECT_NEAR(camera->ViewLeft(), 3 - c.half, 1e-4f);
        // World y grows upwards while screen y grows downwards, so screen y 0 is the top edge, 1 +
        // 2.7. The opposite corner is then converted the other way.
        Vector3 edge = camera->ScreenToWorldPoint({float(Screen::width), 0, 0});
        EXPECT_NEAR(edge.x, 3 + c.half, 1e-4f);
        EXPECT_NEAR(edge.y, 1 + 2.7f, 1e-4f);
        Vector3 back = camera->WorldToScreenPoint({3 - c.half, 1 - 2.7f, 0});
        EXPECT_NEAR(back.x, 0, 1e-3f);
        EXPECT_NEAR(back.y, 1080, 1e-3f);
    }
}

}  // namespace
