// Not by colour alone: what the player tells apart at a glance still differs once its colours
// are taken away. Each pickup's sprite and the icon on each bar, drawn as SDL draws them and seen
// in grey (relative luminance), differ from one another by much more than a tint would.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 64;
// Mean grey difference that tells two pictures apart: pickups differ by 0.1 and more, a
// recolouring of one picture by under 0.01.
constexpr double kApart = 0.05;

float Linear(float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); }

std::string Read(const std::string& sprite) {
    std::ifstream in(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites/" + sprite + ".svg");
    EXPECT_TRUE(in) << sprite;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// An SVG drawn over a mid-grey ground, in grey.
std::vector<float> GreyOf(const std::string& svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, kSize, kSize);
    SDL_RWclose(rw);
    EXPECT_TRUE(raw) << IMG_GetError();
    if (!raw) return {};
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    std::vector<float> grey(size_t(kSize) * kSize);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const uint32_t p = static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
            const float a = float(p >> 24) / 255.0f;
            auto lin = [](uint32_t c) { return Linear(float(c) / 255.0f); };
            const float l = 0.2126f * lin((p >> 16) & 0xFF) + 0.7152f * lin((p >> 8) & 0xFF) + 0.0722f * lin(p & 0xFF);
            grey[size_t(y) * kSize + size_t(x)] = a * l + (1 - a) * 0.2f;
        }
    SDL_FreeSurface(s);
    return grey;
}

std::vector<float> Grey(const std::string& sprite) { return GreyOf(Read(sprite)); }

// The same SVG with each colour swapped for a colour of another hue and the same luminance: a
// red for each green, a green for each blue.
std::string Recoloured(std::string svg) {
    static const std::regex hex("#([0-9A-Fa-f]{6})");
    std::string out;
    auto last = svg.cbegin();
    for (std::sregex_iterator it(svg.begin(), svg.end(), hex), end; it != end; ++it) {
        out.append(last, svg.cbegin() + it->position());
        const unsigned v = unsigned(std::stoul((*it)[1].str(), nullptr, 16));
        const float r = Linear(float((v >> 16) & 0xFF) / 255), g = Linear(float((v >> 8) & 0xFF) / 255),
                    b = Linear(float(v & 0xFF) / 255);
        const float l = 0.2126f * r + 0.7152f * g + 0.0722f * b;
        // Turn the hue (r, g, b) -> (g, b, r), then scale back to the same luminance.
        float nr = g, ng = b, nb = r;
        const float nl = 0.2126f * nr + 0.7152f * ng + 0.0722f * nb;
        const float k = nl > 0 ? l / nl : 0;
        auto back = [&](float c) {
            c = std::clamp(c * k, 0.0f, 1.0f);
            const float s = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
            return int(std::lround(s * 255));
        };
        char buf[8];
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", back(nr), back(ng), back(nb));
        out += buf;
        last = svg.cbegin() + it->position() + it->length();
    }
    out.append(last, svg.cend());
    return out;
}

double MeanDifference(const std::vector<float>& a, const std::vector<float>& b) {
    double sum = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) sum += std::fabs(a[i] - b[i]);
    return sum / double(a.size());
}

void ExpectApartInGrey(const std::vector<std::string>& sprites) {
    std::vector<std::vector<float>> grey;
    for (const auto& s : sprites) grey.push_back(Grey(s));
    for (size_t i = 0; i < sprites.size(); ++i)
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            EXPECT_GT(MeanDifference(grey[i], grey[j]), kApart) << sprites[i] << " and " << sprites[j] << " look alike in grey";
        }
}

TEST(NotByColourAlone, PickupsDifferByShape) {
    ExpectApartInGrey({"item_coin", "item_hp", "item_ki", "item_hpki", "item_shield"});
}

TEST(NotByColourAlone, TheBarsIconsAndTheCurrenciesDifferByShape) {
    ExpectApartInGrey({"item_hp", "item_ki", "icon_coin", "icon_gem", "icon_bean"});
}

// The measure itself: a sprite beside its own recolouring in other hues of the same luminance
// stays under the bar, so a tint alone never passes for a difference of shape.
TEST(NotByColourAlone, TheSameShapeInOtherHuesLooksAlikeInGrey) {
    for (const char* sprite : {"item_hp", "item_ki", "item_shield"}) {
        const std::string svg = Read(sprite);
        ASSERT_NE(Recoloured(svg), svg) << sprite;
        EXPECT_LT(MeanDifference(GreyOf(svg), GreyOf(Recoloured(svg))), kApart) << sprite;
    }
}

}  // namespace
