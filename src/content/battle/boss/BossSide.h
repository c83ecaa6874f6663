#pragma once
// The bosses' side of the battle scene: the BossController object with its roaming points, entry
// marker, boss templates, damage-number template and the two catalogues.
#include <string>

class Battle;
class BossController;
class Object;

namespace content {

// Loads and checks data/bosses.json and data/levels.json (and registers the boss templates) once;
// later calls return the first result. Returns "" when the content is sound, otherwise the first
// fault, naming the file, the JSON path and what was expected. The app stops with that text.
std::string CheckBossContent();

// Creates "BossController" under battleRoot (the scene root; nullptr for none), fighting
// `battle`. Returns the spawner, or nullptr with *error set when the content is bad (nothing is
// created then).
BossController* BuildBossSide(Object* battleRoot, Battle& battle, std::string* error = nullptr);

// World units of the biggest boss sprite that level (0-based, kept inside the catalogue) sends;
// 0 when the content is bad.
float BiggestBossOfLevel(int level);

}  // namespace content
