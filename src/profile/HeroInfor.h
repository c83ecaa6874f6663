#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "profile/InforSkill.h"

// One hero of the catalogue; its index in InformationHero::Hero is its hero id.
struct HeroInfor {
    std::string NameHero;
    int32_t HP = 0;
    int32_t KI = 0;
    int32_t Power = 0;
    int32_t Evolutionl = 0;
    int32_t Price = 0;
    float Speed = 0;
    std::string Icon;  // portrait sprite name
    std::vector<InforSkill> inforSkill;
};
