/*
 * Mixes mono clips into one signal and writes it to every output channel. Play, Stop and the
 * setters only change entries in the voice map; Render advances the voices, adds them into a float
 * buffer and passes each scaled sum through Limit. Limit takes no lock itself and relies on the
 * one Render holds.
 */
#include "platform/MixBus.h"

#include <algorithm>
#include <cmath>

// At 44100 Hz the release spans 6615 samples, so the envelope decays by exp(-1/6615) per sample,
// to about 37% after 0.15 s.
MixBus::MixBus(int sampleRate, int channels)
    : rate_(sampleRate > 0 ? sampleRate : 44100),
      channels_(channels > 0 ? channels : 1),
      release_(std::exp(-1.0f / (kReleaseSeconds * float(rate_)))) {}

void MixBus::Play(const void* key, Pcm pcm, float volume, bool loop) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Replaying a key reuses its entry and leaves paused as it was, so a voice paused beforehand
    // stays silent until SetPaused clears it.
    Voice& v = voices_[key];
    v.pcm = std::move(pcm);
    v.position = 0;
    v.volume = volume;
    v.loop = loop;
    v.playing = v.pcm && !v.pcm->empty();
}

void MixBus::Stop(const void* key) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(key); it != voices_.end()) it->second.playing = false;
}

void MixBus::SetVolume(const void* key, float volume) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (auto it = voices_.find(key); it != voices_.end()) it->second.volume = volume;
}

void MixBus::SetPaused(const void* key, bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_[key].paused = paused;  // remembered also for a voice not yet started
}

bool MixBus::Playing(const void* key) const {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = voices_.find(key);
    return it != voices_.end() && it->second.playing;
}

void MixBus::Forget(const void* key) {
    std::lock_guard<std::mutex> lock(mutex_);
    voices_.erase(key);
}

// Instant attack: the envelope is never below the sample it scales, so |x * gain| <= ceiling.
float MixBus::Limit(float x) {
    const float peak = std::fabs(x);
    // A sample of 2.0 lifts the envelope to 2.0 and comes out as 0.89; quieter samples after it
    // stay reduced while the envelope decays.
    envelope_ = std::max(peak, envelope_ * release_);
    return envelope_ > kCeiling ? x * (kCeiling / envelope_) : x;
}

void MixBus::SetMuted(bool muted) {
    std::lock_guard<std::mutex> lock(mutex_);
    muted_ = muted;
}

void MixBus::Render(int16_t* out, size_t frames) {
    std::lock_guard<std::mutex> lock(mutex_);
    sum_.assign(frames, 0.0f);
    for (auto& [key, v] : voices_) {
        if (!v.playing || v.paused) continue;  // a silent voice still runs its course
        const std::vector<int16_t>& pcm = *v.pcm;
        const float gain = v.volume / 32768.0f;
        for (size_t i = 0; i < frames; ++i) {
            // Play never marks an empty clip as playing, so index 0 is valid after the wrap.
            if (v.position >= pcm.size()) {
                if (!v.loop) {
                    v.playing = false;
                    break;
                }
                v.position = 0;
            }
            sum_[i] += float(pcm[v.position++]) * gain;
        }
    }
    // Clearing after the mix keeps positions moving and lets the limiter's envelope decay during
    // mute.
    if (muted_) sum_.assign(frames, 0.0f);
    for (size_t i = 0; i < frames; ++i) {
        const float y = Limit(sum_[i] * kHeadroom);
        const auto s = int16_t(std::lround(y * 32767.0f));
        for (int c = 0; c < channels_; ++c) out[i * size_t(channels_) + size_t(c)] = s;
    }
}
