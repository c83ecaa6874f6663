#pragma once
// MixBus: sums the sounding voices into interleaved 16-bit frames. The sum is taken down by a
// fixed headroom and then through a peak limiter (instant attack, smooth release) whose ceiling
// lies below full scale, so however many loud sounds overlap the output never clips.
//
// Voices are keyed by their owner (an AudioSource). The frame loop starts, stops, pauses and
// sets the volume of voices while the sound card's thread renders: every call takes the bus lock.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

class MixBus {
public:
    static constexpr float kHeadroom = 0.5f;   // -6 dB on the sum before the limiter
    static constexpr float kCeiling = 0.89f;   // about -1 dBFS: no output sample reaches beyond
    static constexpr float kReleaseSeconds = 0.15f;

    using Pcm = std::shared_ptr<const std::vector<int16_t>>;  // mono, at the bus's rate

    MixBus(int sampleRate, int channels);

    void Play(const void* key, Pcm pcm, float volume, bool loop);  // from the start
    void Stop(const void* key);
    void SetVolume(const void* key, float volume);
    void SetPaused(const void* key, bool paused);  // a paused voice keeps its place
    bool Playing(const void* key) const;           // started, not stopped, not run out
    void SetMuted(bool muted);                     // silence out, every voice running on
    void Forget(const void* key);

    // Fills frames interleaved frames of the bus's channel count.
    void Render(int16_t* out, size_t frames);

    int sampleRate() const { return rate_; }
    int channels() const { return channels_; }

private:
    struct Voice {
        Pcm pcm;
        size_t position = 0;
        float volume = 1;
        bool loop = false;
        bool paused = false;
        bool playing = false;
    };
    float Limit(float x);

    mutable std::mutex mutex_;
    std::map<const void*, Voice> voices_;
    std::vector<float> sum_;
    int rate_;
    int channels_;
    float release_;       // per-sample decay of the limiter's envelope
    float envelope_ = 0;  // the peak the limiter follows
    bool muted_ = false;
};
