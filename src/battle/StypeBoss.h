#pragma once
#include <cstdint>

// How the bosses of a wave enter.
enum class StypeBoss : int32_t {
    None = 0,  // one at a time, each when the previous one dies
    All = 1,   // all together
};
