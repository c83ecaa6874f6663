#pragma once
#include <string>
#include <vector>

#include "platform/Template.h"

// One boss of the boss catalogue.
struct BossInfor {
    std::string NameBoss;
    float SpeedMove = 0;  // world units per frame toward the roaming target
    float TimeMove = 0;   // game seconds between roaming targets
    float TimeSkill = 0;  // game seconds between skill attempts
    std::vector<Template> Skill;  // 0 double shot, 1 single shot, 2 laser; one to three
};
