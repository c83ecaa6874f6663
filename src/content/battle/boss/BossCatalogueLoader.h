#pragma once
// Reads data/bosses.json: the boss catalogue ("Boss") and the boss templates' looks
// ("BossTemplates"). Skill templates are looked up by name in content::TemplateLibrary.
#include <string>
#include <vector>

#include "battle/InformationBoss.h"
#include "content/battle/boss/BossLook.h"

namespace content {

struct BossCatalogue {
    InformationBoss info;
    std::vector<BossLook> templates;  // indexed by IdBoss of the level catalogue
};

// "" when sound, else the first fault (file, JSON path, what was expected).
std::string LoadBossCatalogue(const std::string& text, const std::string& file, BossCatalogue& out);

// The projectile script a boss skill slot must carry: 0, 1 "SkillSingleBoss", 2 "SkillLaserBoss".
const char* BossSkillScript(size_t slot);

}  // namespace content
