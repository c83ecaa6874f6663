// A frame that draws what the window shows already is not drawn again: a menu at rest costs its
// step and a walk of its objects, no drawing and no present. What counts as the same picture is
// the drawing list within a pixel; anything else a player could see draws at once.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "app/App.h"
#include "content/menus/MenuKit.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/SceneRenderer.h"

namespace {

// --- the same picture ---

TEST(DrawList, TheSamePictureIsTheSameCommandsWithinAPixel) {
    auto* texture = reinterpret_cast<SDL_Texture*>(0x1000);  // compared, never drawn
    auto* other = reinterpret_cast<SDL_Texture*>(0x2000);
    const DrawList::View view{1280, 720, 2.0f / 3.0f, 2.0f / 3.0f, nullptr, nullptr};
    const SDL_Rect part{0, 0, 10, 10}, otherPart{0, 0, 11, 10}, clip{0, 0, 100, 100};
    struct Change {
        const char* what;
        bool same;
        SDL_Texture* texture = nullptr;
        SDL_Color mod{255, 255, 255, 255};
        bool blend = true;
        const SDL_Rect* src = nullptr;
        SDL_FRect dst{100, 100, 300, 150};
        float angle = 0;
        bool extraCommand = false;
        DrawList::View view{};
    };
    const SDL_FRect base{100, 100, 300, 150};
    const Change changes[] = {
        {"nothing", true},
        {"moved under a pixel (1.2 canvas pixels at 2/3)", true, nullptr, {255, 255, 255, 255}, true, nullptr, {101.2f, 100, 300, 150}},
        {"moved a whole pixel", false, nullptr, {255, 255, 255, 255}, true, nullptr, {101.5f, 100, 300, 150}},
        {"grown a whole pixel", false, nullptr, {255, 255, 255, 255}, true, nullptr, {100, 100, 301.5f, 150}},
        {"another picture", false, other},
        {"faded by one step", false, nullptr, {255, 255, 255, 254}},
        {"tinted", false, nullptr, {255, 200, 255, 255}},
        {"copied straight instead of blended", false, nullptr, {255, 255, 255, 255}, false},
        {"another part of its picture", false, nullptr, {255, 255, 255, 255}, true, &otherPart},
        {"turned a little (its corners under a pixel)", true, nullptr, {255, 255, 255, 255}, true, nullptr, base, 0.1f},
        {"turned a degree", false, nullptr, {255, 255, 255, 255}, true, nullptr, base, 1.0f},
        {"something drawn over it", false, nullptr, {255, 255, 255, 255}, true, nullptr, base, 0, true},
        {"the window resized", false, nullptr, {255, 255, 255, 255}, true, nullptr, base, 0, false, {1920, 1080, 1, 1, nullptr, nullptr}},
    };
    auto record = [&](DrawList& list, const Change& c) {
        list.Start(c.view.width ? c.view : view);
        list.Clear({16, 22, 47, 255});
        list.Clip(&clip);
        list.Copy(c.texture ? c.texture : texture, c.mod, c.blend, c.src ? c.src : &part, c.dst, c.angle);
        list.Clip(nullptr);
        list.Fill({0, 0, 1920, 1080}, {0, 0, 0, 128});
        if (c.extraCommand) list.Fill({10, 10, 20, 20}, {255, 0, 0, 255});
    };
    DrawList shown;
    record(shown, changes[0]);
    for (const Change& c : changes) {
        DrawList now;
        record(now, c);
        EXPECT_EQ(now.DrawsLike(shown), c.same) << c.what;
    }
    // A fan of triangles (a cooldown's fill) is the same while its points stay within a pixel.
    auto fan = [&](float tip) {
        DrawList list;
        list.Start(view);
        const SDL_Color white{255, 255, 255, 255};
        list.Geometry(texture, true, {{{0, 0}, white, {0, 0}}, {{100, 0}, white, {1, 0}}, {{tip, 100}, white, {1, 1}}});
        return list;
    };
    EXPECT_TRUE(fan(100.5f).DrawsLike(fan(100)));
    EXPECT_FALSE(fan(102).DrawsLike(fan(100)));
}

// --- the game at rest ---

struct AtRest : ::testing::Test {
    TempProfile profile;
    std::unique_ptr<App> app;

    void SetUp() override {
        const char* argv[] = {"kiclash", "--headless", "--seed", "1", "--profile", profile.path().c_str(), "--ads", "nofill"};
        std::string error;
        auto flags = Flags::Parse(8, argv, &error);
        ASSERT_TRUE(flags) << error;
        app = std::make_unique<App>(*flags);
        ASSERT_EQ(app->Start(), 0);
        app->DrawEveryFrame();
        app->KeepShownFrames(true);  // as a window does
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Frame(App::kStep);
            app->Render();
            if (app->holding()) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the workers' turn
        }
    }
    Object* Shown(const std::string& name) {
        for (Object* o : app->engine().FindAll(name, true))
            if (!o->removed() && o->activeInHierarchy()) return o;
        return nullptr;
    }
    void Press(const std::string& name) {
        Object* o = Shown(name);
        ASSERT_NE(o, nullptr) << name;
        Input::QueuePointer(PointerAction::Down, RectTransform::ScreenRectOf(o).Center());
    }
    void Lift(const std::string& name) {
        Object* o = Shown(name);
        ASSERT_NE(o, nullptr) << name;
        Input::QueuePointer(PointerAction::Up, RectTransform::ScreenRectOf(o).Center());
    }
    void Tap(const std::string& name) {
        Press(name);
        Frames(1);
        Lift(name);
        Frames(30);
    }
    // The home screen of a fresh profile with its daily reward claimed and closed.
    void Home() {
        for (int i = 0; i < 5000 && !(app->engine().scenes().current() == 1 && Shown("ButtonComfirm")); ++i) Frames(1);
        Tap("ButtonComfirm");
        Tap("DetailRewardDaily/Card/BackButton");
        ASSERT_EQ(app->engine().scenes().current(), 1);
    }
    struct Spell {
        int64_t drawn, kept;
    };
    Spell Watch(int frames) {
        const int64_t drawn = app->presents(), kept = app->unchanged();
        Frames(frames);
        return {app->presents() - drawn, app->unchanged() - kept};
    }
};

TEST_F(AtRest, AHomeScreenLeftAloneDrawsNothingAndATouchDrawsAtOnce) {
    Home();
    // While the backdrop sways, only frames in which a layer moved a whole pixel are drawn.
    const Spell swaying = Watch(120);
    EXPECT_GT(swaying.drawn, 0);
    EXPECT_GT(swaying.kept, swaying.drawn) << "the sway moves under a pixel a frame";
    // Left alone, it settles: nothing more is drawn or presented.
    Frames(int((content::menus::Drift::kRestAfter + content::menus::Drift::kEase + 1) * 60));
    const Spell rest = Watch(300);
    EXPECT_EQ(rest.drawn, 0);
    EXPECT_EQ(rest.kept, 300);
    EXPECT_TRUE(app->idle());
    EXPECT_TRUE(app->resting()) << "nothing drawn nor touched for seconds: the loop may slow down";
    // A finger on a button shows its pressed look in the very frame it lands.
    Press("SettingButton");
    Frames(1);
    EXPECT_FALSE(app->idle()) << "the pressed button was not drawn";
    EXPECT_FALSE(app->resting());
    Lift("SettingButton");
    Frames(1);
    EXPECT_FALSE(app->idle()) << "the release was not drawn";
}

TEST_F(AtRest, WhatTheWindowLosesOrTheDriverAsksForIsDrawnAgain) {
    Home();
    Frames(int((content::menus::Drift::kRestAfter + content::menus::Drift::kEase + 1) * 60));
    ASSERT_EQ(Watch(10).drawn, 0);
    // A screenshot draws its own frame and leaves the window's alone.
    std::string error;
    ASSERT_TRUE(app->Screenshot(profile.path() + ".png", &error)) << error;
    EXPECT_EQ(Watch(10).drawn, 0) << "the window already shows this frame";
    // The window's picture lost (uncovered): the next frame is drawn whole.
    app->renderer().ForgetShown();
    EXPECT_EQ(Watch(1).drawn, 1);
    EXPECT_EQ(Watch(10).drawn, 0);
}

}  // namespace
