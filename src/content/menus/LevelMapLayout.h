#pragma once
// Where things stand on the level map, in world units: five 9.6-unit tiles from x = -4.8.
#include <cmath>

#include "platform/Math.h"

namespace content::menus {

inline constexpr int kMapTiles = 5;
inline constexpr float kTileWidth = 9.6f;
inline constexpr float kMapLeft = -kTileWidth * 0.5f;
inline constexpr float kMapRight = kMapLeft + kTileWidth * kMapTiles;
// No locked star badge is drawn; the locked round badge stands in for it.
inline constexpr const char* kLockedStarSprite = "node_locked";

// Node i of sixty along a winding path from the left end to the right end.
inline Vector3 NodePosition(int i) {
    const float first = kMapLeft + 1.6f, last = kMapRight - 1.6f;
    const float x = first + (last - first) * static_cast<float>(i) / 59.0f;
    const float y = -0.45f + 1.25f * std::sin(static_cast<float>(i) * 0.55f);
    return {x, y, 0};
}

}  // namespace content::menus
