#pragma once

#include "content/audio/PcmClip.h"

#include <span>
#include <string_view>

// The game's sounds and music, made in code at start-up instead of loaded from files.
namespace content {

// Peak levels in dBFS: effects are loud and clear, music sits well underneath them.
inline constexpr float kEffectPeakDb = -3.0f;
inline constexpr float kMusicPeakDb = -10.0f;

// The names that SynthesiseSound and SynthesiseMusic know, in the order of the game's
// sound and music ids.
std::span<const std::string_view> SoundNames();
std::span<const std::string_view> MusicNames();

// A named sound effect such as "CoinPickUp"; an empty clip for a name it does not know.
PcmClip SynthesiseSound(std::string_view name);

// A named music loop ("Basic", "Game", "Victoria"), exactly a whole number of bars long and
// seamless when played on repeat; an empty clip for a name it does not know.
PcmClip SynthesiseMusic(std::string_view name);

}  // namespace content
