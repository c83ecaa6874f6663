#pragma once
#include <vector>

#include "battle/InforBossLevel.h"

// The level catalogue, indexed by the 0-based level index (LevelSelect).
struct InformationBossLevel {
    std::vector<InforBossLevel> BossLevel;
};
