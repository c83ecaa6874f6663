// Every frame a fighter plays stays inside its view box: rasterised as the game rasterises it,
// no visible pixel lies on the box's edge, so no aura, cape, tail or cloak is cut flat where
// the sprite ends (several boss hit frames and a knock-out frame once were).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/common/PoseFrames.h"
#include "platform/SpriteCatalog.h"

namespace {

constexpr int kVisible = 24;  // alpha above this (of 255) counts as drawn; softer is a glow's last breath

// The frames the pose table plays: every hero's and every boss's, and the roster's figures.
std::vector<std::string> FighterFrames() {
    std::set<std::string> names;
    auto row = [&](const content::PoseFrames& f) {
        for (const std::string& n : {f.idle, f.cast, f.charge, f.hit, f.ko}) names.insert(n);
    };
    for (int h = 0; h < 7; ++h) {
        row(content::HeroPoses(h));
        const content::FigureFrames& f = content::RosterPoses(h);
        for (const std::string& n : {f.stance, f.cast, f.charge}) names.insert(n);
    }
    for (int b = 0; b < 10; ++b) row(content::BossPoses("boss_" + std::to_string(b)));
    return {names.begin(), names.end()};
}

// Which edges of the raster carry a visible pixel, and the strongest alpha found there.
std::string EdgesTouched(SDL_Surface* s) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto alpha = [&](int x, int y) {
        const auto* px = static_cast<const Uint8*>(rgba->pixels) + size_t(y) * size_t(rgba->pitch) + size_t(x) * 4;
        return int(px[3]);
    };
    const int w = rgba->w, h = rgba->h;
    int most[4] = {0, 0, 0, 0};  // left, right, top, bottom
    for (int y = 0; y < h; ++y) {
        most[0] = std::max(most[0], alpha(0, y));
        most[1] = std::max(most[1], alpha(w - 1, y));
    }
    for (int x = 0; x < w; ++x) {
        most[2] = std::max(most[2], alpha(x, 0));
        most[3] = std::max(most[3], alpha(x, h - 1));
    }
    SDL_FreeSurface(rgba);
    std::ostringstream out;
    const char* names[4] = {"left", "right", "top", "bottom"};
    for (int i = 0; i < 4; ++i)
        if (most[i] > kVisible) out << names[i] << " (alpha " << most[i] << ") ";
    return out.str();
}

TEST(FrameBox, EveryFighterFrameStaysInsideItsBox) {
    SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
    const std::vector<std::string> frames = FighterFrames();
    ASSERT_GE(frames.size(), size_t(7 * 8 + 10 * 4));
    for (const std::string& name : frames) {
        ASSERT_TRUE(SpriteCatalog::Has(name)) << name;
        // At the size the battle draws a figure and at twice it (the roster's figure size).
        for (int size : {256, 512}) {
            SDL_RWops* file = SDL_RWFromFile(SpriteCatalog::PathOf(name).c_str(), "rb");
            ASSERT_NE(file, nullptr) << name;
            SDL_Surface* raster = IMG_LoadSizedSVG_RW(file, size, size);
            SDL_RWclose(file);
            ASSERT_NE(raster, nullptr) << name << ": " << IMG_GetError();
            EXPECT_EQ(EdgesTouched(raster), "") << name << " at " << size << " px is cut at its box's edge";
            SDL_FreeSurface(raster);
        }
    }
}

}  // namespace
