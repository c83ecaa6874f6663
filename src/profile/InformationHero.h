#pragma once
#include <vector>

#include "profile/HeroInfor.h"

// The hero catalogue: Hero[idHero]. Loaded by content::LoadHeroCatalogue.
class InformationHero {
public:
    std::vector<HeroInfor> Hero;
};
