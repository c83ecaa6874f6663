#pragma once
// The hero catalogue from data/heroes.json.
//
// Skill templates are named "proj_hero_K_S" (K hero id, S skill id) and registered in
// content::TemplateLibrary by the battle content; the slot decides the script the template must
// carry: 0 and 1 SkillSingleHero, 2 SkillLaser, 3 SkillTargetHero, 4 SkillSingleTargetHero.
// Sprites are names of SpriteCatalog. A hero has at least one skill; an entry past the fifth is
// never used and not checked against a slot script. No key may stand twice in an object.
//
// File form:
//   { "heroes": [ { "NameHero": "...", "HP": 1000, "KI": 500, "Power": 300, "Evolutionl": 1,
//                   "Price": 0, "Speed": 0.08, "Icon": "sprite",
//                   "inforSkill": [ { "Name": "...", "IconShow": "sprite", "IconUse": "sprite",
//                                     "Skill": "proj_hero_0_0" }, ... ] }, ... ] }
#include <optional>
#include <string>

#include "profile/InformationHero.h"

namespace content {

// The script the projectile template of a skill slot must carry ("" past the fifth slot).
std::string SkillScriptOfSlot(size_t slot);

// Parses and checks; on a fault returns nullopt and an error naming the file, the JSON path
// (e.g. "$.heroes[2].inforSkill[1].Skill"), what was expected, and the line and column.
std::optional<InformationHero> LoadHeroCatalogue(const std::string& path, std::string& error);
std::optional<InformationHero> ParseHeroCatalogue(const std::string& text, const std::string& fileName,
                                                  std::string& error);

// The catalogue every scene refers to, once loaded by the app (null before).
const InformationHero* HeroCatalogue();
void SetHeroCatalogue(InformationHero catalogue);

}  // namespace content
