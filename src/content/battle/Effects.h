#pragma once
// Short-lived effect objects of the battle: bursts that grow and fade, then remove themselves.
#include <string>

#include "platform/Math.h"
#include "platform/Template.h"

class Object;

namespace content {

// An object with a sprite that scales from `from` to `to` times its size and fades out over
// `seconds` of game time, removed after it by DestroyMySeft.
Object* MakeBurst(const std::string& name, const std::string& sprite, Vector2 size, float seconds, float from = 0.6f,
                  float to = 1.3f, Color tint = Color::White());

// The damage number: a root removed after kNumberSeconds that rises, its first child holds the
// WorldText, big enough to read at a glance; a boss's numbers shown together fan out beside it.
constexpr float kNumberSeconds = 0.9f;
constexpr int kNumberSize = 64;
Object* MakeDamageNumber();

// The three explosions ("explosion_0" .. "explosion_2") and "damage_number" in TemplateLibrary.
void RegisterEffectTemplates();

// The explosion template of a kind, as ExplosionManager holds them.
Template ExplosionTemplate(int kind);

}  // namespace content
