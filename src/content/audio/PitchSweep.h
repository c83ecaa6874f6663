#pragma once

#include "content/audio/PcmClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace content {

// A pitch glide from one frequency to another over a time, on an exponential curve so that
// each octave takes equally long (how a steady rise or fall sounds to the ear).
// After the glide the frequency holds at its end value. Call Next() once per sample.
class PitchSweep {
public:
    PitchSweep(float fromHz, float toHz, float seconds)
        : frequency_(fromHz), target_(toHz), remaining_(std::max<int64_t>(1, std::llround(seconds * kSampleRate))) {
        factor_ = std::pow(target_ / frequency_, 1.0 / static_cast<double>(remaining_));
    }

    float Next() {
        const float current = static_cast<float>(frequency_);
        if (remaining_ > 0) {
            --remaining_;
            frequency_ = remaining_ == 0 ? target_ : frequency_ * factor_;
        }
        return current;
    }

private:
    double frequency_;  // double: tens of thousands of multiplications must not drift
    double target_;
    double factor_ = 1.0;  // per-sample frequency multiplier
    int64_t remaining_;
};

}  // namespace content
