#pragma once
// What every catalogue fuzzer needs before its first input: the sprite names and the
// projectile templates the catalogues refer to, so valid inputs reach the deep checks.
#include "content/battle/Projectiles.h"
#include "platform/SpriteCatalog.h"

inline void FuzzSetup() {
    SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
    content::RegisterProjectileTemplates();
}
