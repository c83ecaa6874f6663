#pragma once
#include <string>

#include "platform/Template.h"

// One skill of a hero. Sprites are sprite names; Skill is the projectile template.
struct InforSkill {
    std::string Name;
    std::string IconShow;
    std::string IconUse;
    const Template* Skill = nullptr;
};
