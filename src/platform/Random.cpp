/*
 * Draws ints and floats from one shared Mersenne Twister, which starts from 12345, so unseeded
 * runs repeat their sequence.
 */
#include "platform/Random.h"

#include <random>

namespace {
std::mt19937& Engine() {
    static std::mt19937 engine(12345u);
    return engine;
}
}  // namespace

void Random::Seed(uint32_t seed) { Engine().seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    // The distribution includes both ends: Range(0, 3) draws from 0 to 2.
    return std::uniform_int_distribution<int>(a, b - 1)(Engine());
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    return std::uniform_real_distribution<float>(a, b)(Engine());
}

float Random::Value() { return Range(0.0f, 1.0f); }
