#pragma once

#include "content/audio/PcmClip.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace content {

// A float work buffer that voices are summed into, then turned into a 16-bit clip.
// A looping buffer wraps writes past its end back to its start, so note tails that ring over
// the loop point sound at the top of the next pass and the loop is seamless.
class MixBuffer {
public:
    enum class Ends { Cut, Wrap };

    MixBuffer(int64_t length, Ends ends);
    static MixBuffer ForSeconds(float seconds);

    int64_t Length() const { return static_cast<int64_t>(samples_.size()); }
    void Add(int64_t index, float value) {
        // A note is shorter than a loop, so at most one wrap is needed (and no costly modulo).
        if (ends_ == Ends::Wrap && index >= Length()) index -= Length();
        if (index >= 0 && index < Length()) samples_[static_cast<size_t>(index)] += value;
    }

    std::span<const float> Samples() const { return samples_; }
    // Adds a rendered voice with its first sample at start, in [0, Length()); wraps on a loop.
    void Mix(std::span<const float> voice, int64_t start);

    float Peak() const;  // largest absolute sample
    // Gentle tanh-like saturation: rounds off peaks so a mix can be louder without harsh
    // clipping. Drive 1 is subtle, 3 is gritty.
    void Saturate(float drive);
    // Fades the last seconds to silence so a cut clip never ends with a click.
    void FadeOut(float seconds);
    // Scales the mix so its loudest sample sits at peakDb (dBFS), then converts to 16 bit.
    // Scaling to a set peak is the clipping protection: no sum of voices can exceed full scale.
    PcmClip ToClip(std::string name, float peakDb) const;

private:
    std::vector<float> samples_;
    Ends ends_;
};

}  // namespace content
