#pragma once
#include <cstdint>

// Which way a shot flies; any value other than Right flies left.
enum class Direction : int32_t { Right = 0, Left = 1 };

inline bool FliesLeft(Direction d) { return d != Direction::Right; }
