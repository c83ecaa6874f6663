#pragma once
#include <vector>

#include "battle/BossInfor.h"

// The boss catalogue, indexed by a boss's catalogue number (idBoss of a boss template).
struct InformationBoss {
    std::vector<BossInfor> Boss;
};
