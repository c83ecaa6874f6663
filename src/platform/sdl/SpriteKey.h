#pragma once
// A sprite's pixel size as one key: width and height, each 1 .. kMaxSpritePixels.
#include <algorithm>
#include <cmath>

constexpr int kMaxSpritePixels = 4096;

inline int SpriteKeyOf(float w, float h) {
    auto side = [](float v) { return std::clamp(int(std::lround(std::fabs(v))), 1, kMaxSpritePixels); };
    return (side(w) << 13) | side(h);
}
inline int SpriteKeyWidth(int key) { return key >> 13; }
inline int SpriteKeyHeight(int key) { return key & 0x1FFF; }
