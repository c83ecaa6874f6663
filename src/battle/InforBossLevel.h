#pragma once
#include <vector>

#include "battle/InforWave.h"

// One level: its waves in the order they are fought.
struct InforBossLevel {
    std::vector<InforWave> NumberWawe;
};
