#include "content/audio/MixBuffer.h"

#include <algorithm>
#include <cmath>

namespace content {

MixBuffer::MixBuffer(int64_t length, Ends ends) : samples_(static_cast<size_t>(std::max<int64_t>(0, length))), ends_(ends) {}

MixBuffer MixBuffer::ForSeconds(float seconds) { return MixBuffer(std::llround(seconds * kSampleRate), Ends::Cut); }

void MixBuffer::Mix(std::span<const float> voice, int64_t start) {
    // Straight runs (up to the end, then wrapped to the top) instead of a test per sample.
    const int64_t length = Length();
    const int64_t voiceLength = static_cast<int64_t>(voice.size());
    int64_t from = 0;
    while (from < voiceLength && start >= 0 && start < length) {
        const int64_t count = std::min(voiceLength - from, length - start);
        for (int64_t i = 0; i < count; ++i) samples_[static_cast<size_t>(start + i)] += voice[static_cast<size_t>(from + i)];
        from += count;
        if (ends_ != Ends::Wrap) break;
        start = 0;
    }
}

void MixBuffer::Saturate(float drive) {
    // Works on the mix scaled to a unit peak, so the same drive means the same colour for any
    // mix. x / (1 + |x|) is tanh-shaped and cheap; dividing by its value at the peak keeps 1 at 1.
    const float peak = Peak();
    if (peak <= 0.0f) return;
    const float in = drive / peak;
    const float out = (1.0f + drive) / drive;
    for (float& sample : samples_) {
        const float x = sample * in;
        sample = out * x / (1.0f + std::fabs(x));
    }
}

float MixBuffer::Peak() const {
    float peak = 0.0f;
    for (float sample : samples_) peak = std::max(peak, std::fabs(sample));
    return peak;
}

void MixBuffer::FadeOut(float seconds) {
    const int64_t fade = std::min<int64_t>(Length(), std::llround(seconds * kSampleRate));
    for (int64_t i = 0; i < fade; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(fade);
        samples_[static_cast<size_t>(Length() - 1 - i)] *= gain;
    }
}

PcmClip MixBuffer::ToClip(std::string name, float peakDb) const {
    const float peak = Peak();
    const float target = std::pow(10.0f, peakDb / 20.0f) * 32767.0f;
    const float gain = peak > 0.0f ? target / peak : 0.0f;

    PcmClip clip{std::move(name), kSampleRate, std::vector<int16_t>(samples_.size())};
    for (size_t i = 0; i < samples_.size(); ++i) {
        const float scaled = std::clamp(samples_[i] * gain, -32767.0f, 32767.0f);
        clip.samples[i] = static_cast<int16_t>(scaled + std::copysign(0.5f, scaled));  // rounded
    }
    return clip;
}

}  // namespace content
