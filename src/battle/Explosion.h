#pragma once
#include <cstdint>

// The explosion kinds, each an index into ExplosionManager::Exploision.
enum class Explosion : int32_t { SkillSingle = 0, SkillTarget = 1, Die = 2 };
