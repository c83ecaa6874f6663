#pragma once

#include "content/audio/PcmClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

// The loudness contour of one note, in seconds except for the sustain level (0..1).
// attack:  linear rise from silence to full level (linear keeps the start click-free).
// decay:   time constant of the exponential fall from full level toward the sustain level.
// release: time of the curved fade to silence after the gate closes.
struct EnvelopeShape {
    float attack = 0.005f;
    float decay = 0.1f;
    float sustain = 1.0f;
    float release = 0.05f;
};

// An ADSR envelope generator for a note held for gateSeconds; call Next() once per sample.
// With sustain 0 it is a plain exponential (percussive) decay.
// It always ends exactly at zero, so notes never click when they stop.
// Header-only, like the other per-sample classes: fully inlined, its state stays in registers.
class Envelope {
public:
    Envelope(EnvelopeShape shape, float gateSeconds)
        : sustain_(shape.sustain),
          attack_(ToSamples(shape.attack)),
          gate_(ToSamples(gateSeconds)),
          release_(ToSamples(shape.release)),
          attackStep_(1.0f / static_cast<float>(attack_)),
          releaseStep_(1.0f / static_cast<float>(release_)),
          decayFactor_(std::exp(-1.0f / (std::max(shape.decay, 1e-4f) * kSampleRate))) {}

    float Next() {
        const int64_t n = position_++;
        if (n < gate_) {
            if (n < attack_) {
                level_ = static_cast<float>(n) * attackStep_;
                aboveSustain_ = 1.0f - sustain_;
            } else {
                aboveSustain_ *= decayFactor_;  // exponential decay: one multiply per sample
                level_ = sustain_ + aboveSustain_;
            }
            return level_;
        }
        if (n >= Length()) return 0.0f;
        // Quadratic fade from wherever the gate closed: quick at first, gentle at the end, and
        // exactly zero on the last sample.
        const float remaining = 1.0f - static_cast<float>(n - gate_ + 1) * releaseStep_;
        return level_ * remaining * remaining;
    }

    // Samples from note start until the release has finished.
    int64_t Length() const { return gate_ + release_; }

private:
    static int64_t ToSamples(float seconds) { return std::max<int64_t>(1, std::llround(seconds * kSampleRate)); }

    float sustain_;
    int64_t attack_;
    int64_t gate_;
    int64_t release_;
    float attackStep_;   // level gained per attack sample
    float releaseStep_;  // fraction of the release per sample
    float decayFactor_;  // per-sample multiplier of the distance above the sustain level
    float level_ = 0.0f;
    float aboveSustain_ = 0.0f;
    int64_t position_ = 0;
};

}  // namespace content
