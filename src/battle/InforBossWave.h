#pragma once
#include <cstdint>

// One boss of a wave.
struct InforBossWave {
    int32_t IdBoss = 0;      // index into BossController::Boss
    int32_t Power = 0;       // scales the boss's skill damage
    int32_t HeardPoint = 0;  // the boss's hit points
};
