#pragma once

#include "content/audio/Instruments.h"

#include <compare>
#include <map>
#include <span>
#include <vector>

namespace content {

// Renders each distinct note once and hands back the same samples when it comes again.
// Loops repeat a lot (the same kick every beat, the same chord tone in several chords), and a
// note's sound depends only on its instrument, length, pitch and velocity, so the music costs
// a fraction of rendering every note afresh.
class VoiceCache {
public:
    std::span<const float> Get(Instrument instrument, const Note& note);

private:
    struct Key {
        Instrument instrument;
        float seconds;
        float frequency;
        float velocity;
        auto operator<=>(const Key&) const = default;
    };

    std::map<Key, std::vector<float>> voices_;
};

}  // namespace content
