#pragma once

#include "content/audio/PcmClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace content {

// A one-pole low-pass filter (6 dB per octave): softens harsh waveforms, darkens noise into
// rumble, and, subtracted from its input, gives a high-pass for hiss and hats.
// Header-only so it inlines into the render loops and its state stays in a register.
class LowPass {
public:
    explicit LowPass(float cutoffHz) { SetCutoff(cutoffHz); }

    void SetCutoff(float cutoffHz) {
        const float limited = std::clamp(cutoffHz, 1.0f, kSampleRate * 0.45f);
        keep_ = std::exp(-2.0f * std::numbers::pi_v<float> * limited * kSamplePeriod);
        take_ = 1.0f - keep_;
    }

    float Process(float input) {
        // Same as state += take * (input - state), arranged so only one multiply-add waits on
        // the previous sample.
        state_ = state_ * keep_ + take_ * input;
        return state_;
    }

private:
    float keep_ = 0.0f;  // share of the previous output kept each sample
    float take_ = 1.0f;  // share of the new input taken
    float state_ = 0.0f;
};

}  // namespace content
