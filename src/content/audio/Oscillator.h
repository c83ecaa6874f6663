#pragma once

#include "content/audio/PcmClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };

// A phase-accumulating oscillator: call Next() once per output sample.
// Square and saw are band-limited (PolyBLEP) so high notes do not alias into hiss.
// Noise is white noise from a seeded generator, so every run sounds the same.
// Next() is defined here so it inlines into the render loops, which run millions of times.
class Oscillator {
public:
    explicit Oscillator(Waveform wave, uint32_t seed = 1)
        : wave_(wave), phase_(StartPhase(wave)), noiseState_(seed == 0 ? 1 : seed) {}

    // Returns the current sample in [-1, 1] and advances the phase by one sample at this frequency.
    float Next(float frequencyHz);

private:
    // Every waveform starts at zero and rising, like a sine, so a note never starts on a jump:
    // the saw is at zero half-way through its ramp, the triangle three quarters into its cycle.
    static float StartPhase(Waveform wave) {
        if (wave == Waveform::Saw) return 0.5f;
        if (wave == Waveform::Triangle) return 0.75f;
        return 0.0f;
    }
    float NextNoise();

    Waveform wave_;
    float phase_;  // in cycles, [0, 1)
    uint32_t noiseState_;
};

namespace oscillator_detail {

// sin(2 pi phase) for phase in [0, 1) by an odd polynomial on a folded quarter cycle: error
// below 4e-6, far under 16-bit resolution, several times faster than std::sin, and branch-free.
inline float Sine(float phase) {
    const float t = 0.5f - phase;             // sin(2 pi phase) = sin(2 pi t), t in (-0.5, 0.5]
    const float a = std::fabs(t);
    const float x = 6.28318531f * std::min(a, 0.5f - a);  // sin(pi - y) = sin(y): fold to [0, pi/2]
    const float x2 = x * x;
    const float y = x * (1.0f + x2 * (-1.0f / 6 + x2 * (1.0f / 120 + x2 * (-1.0f / 5040 + x2 * (1.0f / 362880)))));
    return std::copysign(y, t);
}

// PolyBLEP: smooths the jump of a naive waveform over one sample on each side of it.
inline float PolyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

inline float Wrap(float phase) { return phase >= 1.0f ? phase - 1.0f : phase; }

}  // namespace oscillator_detail

// Forced inline: as a call it costs more than the sample it computes (gcc declines by itself).
[[gnu::always_inline]] inline float Oscillator::Next(float frequencyHz) {
    using namespace oscillator_detail;
    if (wave_ == Waveform::Noise) return NextNoise();

    // Capped at half a cycle per sample (the Nyquist limit) so the phase wraps at most once.
    const float step = std::min(frequencyHz * kSamplePeriod, 0.5f);
    float value = 0.0f;
    switch (wave_) {
        case Waveform::Sine:
            value = Sine(phase_);
            break;
        case Waveform::Square:
            value = (phase_ < 0.5f ? 1.0f : -1.0f) + PolyBlep(phase_, step) - PolyBlep(Wrap(phase_ + 0.5f), step);
            break;
        case Waveform::Saw:
            value = 2.0f * phase_ - 1.0f - PolyBlep(phase_, step);
            break;
        case Waveform::Triangle:
            value = 4.0f * std::fabs(phase_ - 0.5f) - 1.0f;
            break;
        case Waveform::Noise:
            break;
    }
    phase_ = Wrap(phase_ + step);
    return value;
}

inline float Oscillator::NextNoise() {
    // xorshift32: tiny, fast and fully determined by the seed.
    noiseState_ ^= noiseState_ << 13;
    noiseState_ ^= noiseState_ >> 17;
    noiseState_ ^= noiseState_ << 5;
    return static_cast<float>(noiseState_) * (2.0f / 4294967296.0f) - 1.0f;
}

}  // namespace content
