#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Every clip the game synthesises uses this rate (CD quality, what SDL_mixer opens by default).
inline constexpr int kSampleRate = 44100;
// Multiplying by this beats dividing by the rate in per-sample code.
inline constexpr float kSamplePeriod = 1.0f / kSampleRate;

// A finished sound: 16-bit mono PCM ready to hand to the audio backend.
struct PcmClip {
    std::string name;
    int sampleRate = kSampleRate;
    std::vector<int16_t> samples;  // mono
};

}  // namespace content
