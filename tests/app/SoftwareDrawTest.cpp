// Drawing with the software renderer: sprites made at the exact size drawn, stacked modal
// shades drawn once, see-through fills blended straight into the window surface, and opaque
// pictures copied without blending unless faded.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameFonts.h"
#include "content/ui/UiKit.h"
#include "platform/Engine.h"
#include "platform/Camera.h"
#include "platform/Graphic.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"
#include "platform/SpriteCatalog.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SvgHeader.h"
#include "platform/sdl/TextCache.h"

namespace {

struct SoftwareDrawTest : ::testing::Test {
    Engine engine;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<SceneRenderer> scene;

    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
        surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width / 4, Screen::height / 4, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
        sprites = std::make_unique<SpriteCache>(renderer);
        texts = std::make_unique<TextCache>(renderer);
        scene = std::make_unique<SceneRenderer>(renderer, *sprites, *texts);
    }
    void TearDown() override {
        scene.reset();
        texts.reset();
        sprites.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    Uint32 Centre() {
        SDL_RenderFlush(renderer);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + size_t(surface->h / 2) * size_t(surface->pitch);
        return reinterpret_cast<const Uint32*>(row)[surface->w / 2];
    }
};

TEST_F(SoftwareDrawTest, SpritesAreMadeAtTheExactSizeDrawnInTheRenderersFormat) {
    // A small sprite is made at once, a big one first small and then exactly on the worker;
    // either way a shape other than its view box's is the size asked, not the box's shape.
    for (auto [w, h] : {std::pair{37.4f, 91.6f}, std::pair{1000.0f, 500.0f}}) {
        sprites->Get("ball_hero", w, h);
        sprites->Get("ball_hero", w, h);  // asked two frames running (same frame counts too)
        sprites->Finish();
        SDL_Texture* t = sprites->Get("ball_hero", w, h);
        ASSERT_NE(t, nullptr);
        int tw = 0, th = 0;
        Uint32 format = 0;
        SDL_QueryTexture(t, &format, nullptr, &tw, &th);
        EXPECT_EQ(tw, int(std::lround(w)));
        EXPECT_EQ(th, int(std::lround(h)));
        EXPECT_EQ(format, Uint32(SDL_PIXELFORMAT_ARGB8888));
    }
}

TEST_F(SoftwareDrawTest, FirstSightsWalkedAheadAreMadeBeforeTheFrameThatShowsThem) {
    // A frame showing big sprites for the first time used to rasterise them small and draw them
    // stretched. Walked ahead, a quick frame's worth is made at once; more goes to the workers at
    // the exact sizes, counted until made, and the frame then makes nothing.
    struct Case {
        const char* sprite;
        float w, h;
        bool queued;
    } cases[] = {{"ball_hero", 40, 30, false}, {"ball_boss", 1200, 700, true}};
    for (const Case& c : cases) {
        sprites->Want(c.sprite, c.w, c.h);
        EXPECT_EQ(sprites->MakeFirstSight(true), c.queued ? 1u : 0u) << c.sprite;
        sprites->Want(c.sprite, c.w, c.h);  // being made: not asked again
        sprites->Finish();
        EXPECT_EQ(sprites->MakeFirstSight(true), 0u) << c.sprite;
        const size_t before = sprites->madeInFrame();
        SDL_Texture* t = sprites->Get(c.sprite, c.w, c.h);
        EXPECT_EQ(sprites->madeInFrame(), before) << c.sprite;
        int tw = 0, th = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
        EXPECT_EQ(tw, int(c.w)) << c.sprite;
        EXPECT_EQ(th, int(c.h)) << c.sprite;
    }
}

TEST_F(SoftwareDrawTest, SizesKeptForTheNextLaunchReadBackAndSkipWhatIsNotASize) {
    // What a scene drew is written as lines and read back by the next launch's cache; a damaged
    // or stale file costs its bad lines only.
    sprites->ShowScene(2);
    sprites->Get("ball_hero", 40, 30);
    const std::string kept = sprites->SizesText();
    EXPECT_EQ(kept, "2 40 30 ball_hero\n");
    SpriteCache next(renderer);
    const std::string damaged = kept + "2 40 30 no_such_sprite\n" + "x 1 1 ball_hero\n" + "3 0 30 ball_hero\n" +
                                "3 5000 30 ball_hero\n" + "-1 4 4 ball_hero\n" + "3 4 4 ball_hero extra\n" + "3 4\n\n" +
                                "4 12 8 ball_boss\n";
    EXPECT_EQ(next.ReadSizes(damaged), 2u);
    EXPECT_EQ(next.SizesText(), "2 40 30 ball_hero\n4 12 8 ball_boss\n");
}

TEST_F(SoftwareDrawTest, WhatAnOpaqueBackdropHidesIsNotDrawn) {
    // A loading screen's frames drew the whole scene it covers first: with the uploads of the
    // next scene's sprites they went over two frames' time.
    ui::MakeImage(ui::Canvas("Scene", 1), "Icon", "ball_hero", {{0.5f, 0.5f}, {200, 200}});
    Image* backdrop = ui::Backdrop(ui::Canvas("Loading", 2), "Background", "loading_bg");
    for (auto [alpha, copies] : {std::pair{1.0f, 1}, std::pair{0.5f, 2}}) {
        backdrop->color.a = alpha;
        scene->Draw(engine);
        sprites->Finish();
        scene->Draw(engine);
        EXPECT_EQ(scene->stats().copies, copies) << "backdrop alpha " << alpha;
    }
    backdrop->color.a = 1;
    scene->Draw(engine);
    const Uint32 hidden = Centre();
    engine.Find("Scene")->SetActive(false);
    scene->Draw(engine);
    EXPECT_EQ(Centre(), hidden);  // the same picture either way
}

TEST_F(SoftwareDrawTest, StackedShadesDarkenTheScreenOnce) {
    // Two modal panels open at once used to blend the whole screen twice.
    ui::Shade(ui::Canvas("Lower", 1), "Shade");
    ui::Shade(ui::Canvas("Upper", 2), "Shade");
    scene->Draw(engine);
    EXPECT_EQ(scene->stats().blendedFills, 1);
    EXPECT_EQ(scene->stats().fullScreenShades, 1);
    const Uint32 once = Centre();
    engine.Find("Upper")->SetActive(false);
    scene->Draw(engine);
    EXPECT_EQ(Centre(), once);  // the lower panel's shade alone looks the same
}

TEST_F(SoftwareDrawTest, FillsBlendedIntoTheSurfaceMatchTheRenderersBlend) {
    Object* shade = ui::Shade(ui::Canvas("Modal", 1), "Shade");
    for (Color c : {Color(0, 0, 0, 0.6f), Color(1, 0.5f, 0.25f, 0.3f), Color(0.2f, 0.9f, 0.4f, 0.95f)}) {
        shade->GetComponent<Image>()->color = c;
        scene->softwareTarget = nullptr;
        scene->Draw(engine);
        const Uint32 theirs = Centre();
        scene->softwareTarget = surface;
        scene->Draw(engine);
        const Uint32 ours = Centre();
        for (int shift : {0, 8, 16})
            EXPECT_LE(std::abs(int((theirs >> shift) & 0xFF) - int((ours >> shift) & 0xFF)), 2) << "channel at bit " << shift;
    }
}

TEST_F(SoftwareDrawTest, AnOpaqueBackdropIsCopiedUnblendedButStillFades) {
    // Opaque pictures skip blending; a faded one must blend all the same, not show at full strength.
    Image* back = ui::Backdrop(ui::Canvas("Screen", 0), "Back", "bg_far_2");
    scene->Draw(engine);
    sprites->Finish();
    sprites->Upload();
    scene->Draw(engine);
    ASSERT_EQ(scene->stats().copies, 1);
    EXPECT_TRUE(SpriteCache::IsOpaque(sprites->Get("bg_far_2", float(Screen::width), float(Screen::height))));
    const Uint32 full = Centre();
    back->color.a = 0.5f;
    scene->Draw(engine);
    const Uint32 half = Centre();
    const Uint32 clear = 0x10162F;  // the backdrop colour with no camera
    for (int shift : {0, 8, 16}) {
        const int mixed = ((int(full >> shift) & 0xFF) + (int(clear >> shift) & 0xFF)) / 2;
        EXPECT_LE(std::abs(int((half >> shift) & 0xFF) - mixed), 3) << "channel at bit " << shift;
    }
}

}  // namespace

namespace {

// The home frame converted its opaque backdrop from the texture's format to the window's pixel
// by pixel, after a clear the backdrop then covered: together over half the frame.
TEST_F(SoftwareDrawTest, AnOpaqueBackdropIsMadeInTheWindowsFormatOverNoClearAndStillFades) {
    sprites->SetOpaqueFormat(surface->format->format);
    Image* back = ui::Backdrop(ui::Canvas("Screen", 0), "Back", "bg_far_2");
    ui::MakeImage(ui::Canvas("Over", 1), "Icon", "ball_hero", {{0.5f, 0.5f}, {200, 200}});
    scene->Draw(engine);
    sprites->Finish();
    scene->Draw(engine);
    Uint32 format = 0;
    SDL_QueryTexture(sprites->Get("bg_far_2", float(Screen::width), float(Screen::height)), &format, nullptr, nullptr, nullptr);
    EXPECT_EQ(format, surface->format->format) << "copied straight, no conversion";
    Uint32 icon = 0;
    SDL_QueryTexture(sprites->Get("ball_hero", 200.0f / 4, 200.0f / 4), &icon, nullptr, nullptr, nullptr);
    EXPECT_EQ(icon, Uint32(SDL_PIXELFORMAT_ARGB8888)) << "a see-through sprite keeps its alpha";
    EXPECT_FALSE(scene->stats().cleared);
    engine.Find("Over")->SetActive(false);
    scene->Draw(engine);
    const Uint32 full = Centre();
    back->color.a = 0.5f;
    scene->Draw(engine);
    EXPECT_TRUE(scene->stats().cleared) << "a faded backdrop shows the clear through it";
    const Uint32 half = Centre(), clear = 0x10162F;
    for (int shift : {0, 8, 16}) {
        const int mixed = ((int(full >> shift) & 0xFF) + (int(clear >> shift) & 0xFF)) / 2;
        EXPECT_LE(std::abs(int((half >> shift) & 0xFF) - mixed), 3) << "channel at bit " << shift;
    }
}

}  // namespace

namespace {

// The size a sprite's file declares sets the shape every size of it is rasterised in.
TEST(SvgHeaderTest, ReadsTheDeclaredSizeOfTheSvgElementAsXmlAttributes) {
    struct Case {
        const char* head;
        Vector2 size;
    } cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="960" height="540" viewBox="0 0 960 540">)", {960, 540}},
        {R"(<?xml version="1.0"?><svg width='128px' height = '64px'>)", {128, 64}},
        {"<svg\n  viewBox=\"0,0 ,320 112\"\n  width=\"100%\">", {320, 112}},   // a width in % is no size
        {R"(<svg viewBox="-10 -10 40.5 20">)", {40.5f, 20}},
        {R"(<svg xmlns="http://www.w3.org/2000/svg">)", {256, 256}},          // nothing declared
        {R"(<svgx width="10" height="10"/><svg width="30" height="20">)", {30, 20}},
        {R"(<svg width="10" height="-4" viewBox="0 0 0 5">)", {256, 256}},    // nothing usable
        {"<html>no picture</html>", {0, 0}},
        {R"(<svg width="12" height="8)", {256, 256}},                         // cut short
    };
    for (const Case& c : cases) {
        const Vector2 got = SvgHeader::SizeOfText(c.head);
        EXPECT_FLOAT_EQ(got.x, c.size.x) << c.head;
        EXPECT_FLOAT_EQ(got.y, c.size.y) << c.head;
    }
}

}  // namespace

namespace {

// Fault pinned: the level map made and held all five of its full-screen pages while about
// one shows; now a page more than a screen beyond the edge is neither made nor drawn, those
// beside the screen stay made for a scroll.
TEST_F(SoftwareDrawTest, WorldPicturesFarBeyondTheScreenAreNeitherMadeNorDrawn) {
    Object* camera = engine.CreateObject("mainCamera");
    camera->localPosition = {0, 0, -10};
    camera->AddComponent<Camera>();
    const float page = 2 * 2.7f * float(Screen::width) / float(Screen::height);  // a screen's width in units
    for (int t = 0; t < 5; ++t) {
        Object* tile = engine.CreateObject("map_bg_" + std::to_string(t));
        tile->localPosition = {page * float(t), 0, 0};
        tile->AddComponent<SpriteRenderer>("map_bg_" + std::to_string(t), Vector2{page, 5.4f}, -100);
    }
    engine.Step(1.0f / 60);  // the camera wakes
    struct Case {
        float at;   // the camera's x, in pages
        int drawn;  // pages the frame drew: the one shown and those beside the screen
    } cases[] = {{0, 2}, {2, 3}, {0.5f, 3}, {1.5f, 4}, {4, 2}};
    for (const Case& c : cases) {
        camera->localPosition.x = page * c.at;
        scene->Draw(engine);
        sprites->Finish();
        scene->Draw(engine);
        EXPECT_EQ(scene->stats().copies, c.drawn) << "camera at page " << c.at;
    }
    // From a fresh cache: only the page shown and its neighbours are made.
    SpriteCache fresh(renderer);
    SceneRenderer again(renderer, fresh, *texts);
    camera->localPosition.x = page * 2;
    again.Draw(engine);
    fresh.Finish();
    EXPECT_EQ(fresh.TextureCount(), 3u) << "pages 1, 2 and 3";
}

}  // namespace

namespace {

// Fault pinned: the budget held only at sweeps, ten seconds apart, so a new scene's pictures
// piled on the old one's; held at every upload instead, it first freed the sizes made ahead
// for the scene being loaded (undrawn while its loading bar ran) and that scene's first frame
// had to make them again.
TEST_F(SoftwareDrawTest, TheBudgetHoldsAtUploadFreeingWhatTheScenesLeftBehindOwn) {
    // Two pictures fill the budget.
    const float side = std::floor(std::sqrt(float(SpriteCache::kBudgetBytes / 2 / 4)));
    Time::frameCount = 1000;
    sprites->ShowScene(1);
    for (const char* name : {"bg_far_0", "bg_far_1"}) {
        sprites->Get(name, side, side);
        sprites->Get(name, side, side);
        sprites->Finish();
        ASSERT_NE(sprites->Made(name, side, side), nullptr) << name;
        ++Time::frameCount;
    }
    // Scene 2 shows; scene 3, loading, has its sizes made ahead from its last visit.
    Time::frameCount += 100;
    sprites->ShowScene(2);
    const std::string wide = std::to_string(int(side));
    sprites->ReadSizes("3 " + wide + " " + wide + " bg_far_2\n");
    sprites->Prepare(3);
    sprites->Finish();
    EXPECT_NE(sprites->Made("bg_far_2", side, side), nullptr) << "made ahead for the scene loading";
    EXPECT_EQ(sprites->Made("bg_far_0", side, side), nullptr) << "the oldest of what scene 1 left goes first";
    EXPECT_NE(sprites->Made("bg_far_1", side, side), nullptr) << "no more than the budget asks";
    // Later uploads while the loading bar still runs keep the sizes waiting for scene 3.
    Time::frameCount += 100;
    sprites->Get("bg_far_3", side, side);
    sprites->Get("bg_far_3", side, side);
    sprites->Finish();
    EXPECT_NE(sprites->Made("bg_far_2", side, side), nullptr) << "kept for the scene loading";
    EXPECT_EQ(sprites->Made("bg_far_1", side, side), nullptr);
    EXPECT_LE(sprites->TextureBytes(), SpriteCache::kBudgetBytes / 4 * 5);
    Time::Reset();
}

}  // namespace

namespace {

// Fault pinned: each size, weight and rim opened a face of its own (twenty in a session, each
// holding its tables and glyphs again). Shared faces are set to each size in turn: a text must
// come out as a face opened at its size alone makes it, whatever was rendered before it.
TEST_F(SoftwareDrawTest, TextsOfEverySizeShareAFaceForEachWeightAndRimAndComeOutAsAlone) {
    std::string error;
    const std::string display = fonts::Path(KICLASH_SOURCE_DIR, fonts::kDisplay);
    const std::string body = fonts::Path(KICLASH_SOURCE_DIR, fonts::kBody);
    ASSERT_TRUE(texts->Open(display, body, &error)) << error;
    struct Case {
        int size;
        bool bold, outline;
    } cases[] = {{24, true, false}, {72, true, true}, {24, false, false}, {40, true, true},
                 {72, true, false}, {24, true, true}, {40, false, false}, {40, false, true}, {24, true, false}};
    const std::string line = "PLAY 1234";
    for (const Case& c : cases) {
        const auto text = texts->Get(line, c.size, Color::Hex(0xFFFFFF), c.bold, c.outline, TextCache::Align::Center);
        ASSERT_NE(text.texture, nullptr) << c.size;
        // What a face of that size alone makes: the fill, widened by the rim's face when outlined.
        TTF_Font* alone = TTF_OpenFont((c.bold ? display : body).c_str(), c.size);
        ASSERT_NE(alone, nullptr);
        if (c.outline) TTF_SetFontOutline(alone, TextCache::OutlinePixels(c.size));
        SDL_Surface* expected = TTF_RenderUTF8_Blended_Wrapped(alone, line.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(text.w, expected->w) << "size " << c.size << (c.bold ? " bold" : "") << (c.outline ? " outlined" : "");
        EXPECT_EQ(text.h, expected->h) << "size " << c.size << (c.bold ? " bold" : "") << (c.outline ? " outlined" : "");
        SDL_FreeSurface(expected);
        TTF_CloseFont(alone);
    }
    EXPECT_EQ(texts->FacesOpen(), 4u) << "a face for each weight, with and without a rim";
}

}  // namespace
