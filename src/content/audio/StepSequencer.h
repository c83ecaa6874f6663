#pragma once

#include "content/audio/Instruments.h"
#include "content/audio/MixBuffer.h"
#include "content/audio/VoiceCache.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace content {

// One line of a song: an instrument playing a pattern (see Pattern.h for the notation).
// The pattern repeats from firstBar until endBar, so a one-bar drum beat fills the whole song.
struct Part {
    Instrument instrument = Instrument::Pad;
    float gain = 1.0f;
    int stepsPerToken = 1;  // 1 sixteenths, 2 eighths, 4 quarters, 16 whole bars
    int firstBar = 0;
    int endBar = -1;  // -1: to the end of the song
    std::string_view pattern;
};

// A loop in 4/4 time, sixteen steps to the bar.
struct Song {
    float bpm = 120.0f;
    int bars = 8;
    std::vector<Part> parts;
};

// Plays a song's parts into one looping mix. Its length is exactly song.bars bars, and tails
// that ring past the end wrap to the start, so the clip loops without a seam.
class StepSequencer {
public:
    static constexpr int kStepsPerBar = 16;

    explicit StepSequencer(Song song);

    int64_t LengthInSamples() const { return StepStart(song_.bars * kStepsPerBar); }
    MixBuffer Render() const;

private:
    // Rounded per step rather than per step length, so the grid never drifts from the tempo.
    int64_t StepStart(int64_t step) const;
    void RenderPart(const Part& part, VoiceCache& voices, MixBuffer& out) const;

    Song song_;
    double samplesPerStep_;
};

}  // namespace content
