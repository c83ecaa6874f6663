#pragma once

#include "content/audio/MixBuffer.h"

// The recipes of the game's sound effects, each mixed at unit scale; SoundSynth sets the level.
namespace content::effects {

MixBuffer UpgradeHero();
MixBuffer BasicSkill();
MixBuffer ClickButton();
MixBuffer CoinPickUp();
MixBuffer ItemPickUp();
MixBuffer Explosion();
MixBuffer FlashSkill();
MixBuffer Die();
MixBuffer OriboSkill();
MixBuffer VeltranoSkill();
MixBuffer Success();

}  // namespace content::effects
