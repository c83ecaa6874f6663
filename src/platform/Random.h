#pragma once
#include <cstdint>

// One seedable engine for every random draw of the game.
class Random {
public:
    static void Seed(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);  // [a, b); returns a when b <= a
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
};
