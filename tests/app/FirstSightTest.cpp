// The game drawn every frame as in a window, from a fresh profile: a screen seen for the first
// time has its sprites and texts made while the window keeps its last frame, so the frame that
// first shows it makes none of them.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "GameProcess.h"
#include "app/App.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

// The home screen's first frame used to rasterise every sprite of the screen small, draw the big
// ones stretched and render every label, all in one frame of 60-160 ms.
TEST(FirstSight, TheHomeScreensFirstFrameMakesNoSpriteAndNoText) {
    TempProfile profile;
    const char* argv[] = {"kiclash", "--headless", "--seed", "1", "--profile", profile.path().c_str(), "--ads", "nofill"};
    std::string error;
    auto flags = Flags::Parse(8, argv, &error);
    ASSERT_TRUE(flags) << error;
    App app(*flags);
    ASSERT_EQ(app.Start(), 0);
    app.DrawEveryFrame();
    int held = 0;
    bool shown = false;
    for (int i = 0; i < 5000 && !shown; ++i) {
        app.Frame(App::kStep);
        app.Render();
        if (app.holding()) {
            ++held;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the workers' turn
            continue;
        }
        if (app.engine().scenes().current() != 1) continue;
        shown = true;
        EXPECT_EQ(app.renderer().stats().spritesMade, 0);
        EXPECT_EQ(app.renderer().stats().textsMade, 0);
        EXPECT_GT(app.renderer().stats().copies, 20);  // the screen itself, not an empty frame
        EXPECT_FALSE(app.lastHold().cut);
    }
    EXPECT_TRUE(shown);
    EXPECT_GT(held, 0);
}

}  // namespace

namespace {

// Fault pinned: while a first sight was being made the window presented nothing, 80-180 ms
// at a scene change; now the frame shown is presented again at every frame of the hold.
TEST(FirstSight, AHeldFrameIsPresentedAgainAtEveryFrame) {
    TempProfile profile;
    const char* argv[] = {"kiclash", "--headless", "--seed", "1", "--profile", profile.path().c_str(), "--ads", "nofill"};
    std::string error;
    auto flags = Flags::Parse(8, argv, &error);
    ASSERT_TRUE(flags) << error;
    App app(*flags);
    ASSERT_EQ(app.Start(), 0);
    app.DrawEveryFrame();
    int held = 0;
    bool homeShown = false;
    for (int i = 0; i < 5000 && !homeShown; ++i) {
        app.Frame(App::kStep);
        const int64_t before = app.presents();
        app.Render();
        EXPECT_EQ(app.presents(), before + 1) << "frame " << i << (app.holding() ? ", held" : "");
        if (app.holding()) {
            ++held;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } else {
            homeShown = app.engine().scenes().current() == 1;
        }
    }
    EXPECT_TRUE(homeShown);
    EXPECT_GT(held, 0) << "the home screen's first sight was held for";
}

}  // namespace
