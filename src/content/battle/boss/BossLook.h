#pragma once
#include <cstdint>
#include <string>

#include "platform/Math.h"

// How one boss template looks, as authored in data/bosses.json ("BossTemplates").
struct BossLook {
    std::string name;     // template name, e.g. "boss_3"
    int32_t idBoss = 0;   // the template's record in the boss catalogue
    std::string sprite;   // figure sprite
    float sizePx = 256;   // drawn size in canvas pixels (200 a world unit)
    Vector2 muzzle{128, 128};  // where shots leave, in the sprite's 256 x 256 view box
};
