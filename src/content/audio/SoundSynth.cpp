#include "content/audio/SoundSynth.h"

#include "content/audio/MusicTracks.h"
#include "content/audio/SoundEffects.h"
#include "content/audio/StepSequencer.h"

#include <algorithm>
#include <array>
#include <string>

namespace content {
namespace {

// A name and the recipe that makes it; the tables below are in the order of the game's ids.
template <typename Make>
struct Named {
    std::string_view name;
    Make make;
};

constexpr std::array<Named<MixBuffer (*)()>, 11> kSounds{{
    {"UpgradeHero", effects::UpgradeHero},
    {"BasicSkill", effects::BasicSkill},
    {"ClickButton", effects::ClickButton},
    {"CoinPickUp", effects::CoinPickUp},
    {"ItemPickUp", effects::ItemPickUp},
    {"Explosion", effects::Explosion},
    {"FlashSkill", effects::FlashSkill},
    {"Die", effects::Die},
    {"OriboSkill", effects::OriboSkill},
    {"VeltranoSkill", effects::VeltranoSkill},
    {"Success", effects::Success},
}};

constexpr std::array<Named<Song (*)()>, 3> kMusic{{
    {"Basic", music::Basic},
    {"Game", music::Game},
    {"Victoria", music::Victoria},
}};

constexpr auto kSoundNames = [] {
    std::array<std::string_view, kSounds.size()> names{};
    for (size_t i = 0; i < kSounds.size(); ++i) names[i] = kSounds[i].name;
    return names;
}();

constexpr auto kMusicNames = [] {
    std::array<std::string_view, kMusic.size()> names{};
    for (size_t i = 0; i < kMusic.size(); ++i) names[i] = kMusic[i].name;
    return names;
}();

template <typename Table>
auto Find(const Table& table, std::string_view name) {
    return std::find_if(table.begin(), table.end(), [name](const auto& entry) { return entry.name == name; });
}

PcmClip EmptyClip(std::string_view name) { return PcmClip{std::string(name), kSampleRate, {}}; }

// An effect that is cut off must not end on a click.
constexpr float kEffectFadeSeconds = 0.005f;
// Light saturation of the music mix rounds off the drum peaks that would otherwise set its
// level, so the tune and chords come through louder at the same peak.
constexpr float kMusicGlue = 1.5f;

}  // namespace

std::span<const std::string_view> SoundNames() { return kSoundNames; }
std::span<const std::string_view> MusicNames() { return kMusicNames; }

PcmClip SynthesiseSound(std::string_view name) {
    const auto sound = Find(kSounds, name);
    if (sound == kSounds.end()) return EmptyClip(name);
    MixBuffer mix = sound->make();
    mix.FadeOut(kEffectFadeSeconds);
    return mix.ToClip(std::string(name), kEffectPeakDb);
}

PcmClip SynthesiseMusic(std::string_view name) {
    const auto track = Find(kMusic, name);
    if (track == kMusic.end()) return EmptyClip(name);
    MixBuffer mix = StepSequencer(track->make()).Render();
    mix.Saturate(kMusicGlue);
    return mix.ToClip(std::string(name), kMusicPeakDb);
}

}  // namespace content
