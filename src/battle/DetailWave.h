#pragma once
#include <vector>

#include "battle/InforBossWave.h"
#include "battle/StypeBoss.h"

struct DetailWave {
    StypeBoss stypeboss = StypeBoss::None;
    std::vector<InforBossWave> BossWave;  // in the order they enter
};
