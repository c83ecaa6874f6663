#pragma once
// Reads data/levels.json: the level catalogue, sixty levels of waves of bosses.
#include <string>

#include "battle/InformationBossLevel.h"

namespace content {

// The levels the level map offers; the catalogue must cover every one.
constexpr int kLevelsOnMap = 60;

// "" when sound, else the first fault (file, JSON path, what was expected). Every IdBoss must
// index the bossTemplates boss templates; the catalogue must hold at least levelsOnMap levels.
std::string LoadLevelCatalogue(const std::string& text, const std::string& file, int bossTemplates, int levelsOnMap,
                               InformationBossLevel& out);

}  // namespace content
