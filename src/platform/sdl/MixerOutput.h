#pragma once
// AudioSources through the SDL mixer's audio device: every source is a voice of one MixBus that
// the device's thread renders (headroom and a limiter, so the sum never clips). Play on a busy
// source restarts its clip; volumes and pauses apply at once; a looping source (the music) loops.
// Every Play is also recorded by clip name, like the headless recorder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/MixBus.h"

struct AudioClip;

class MixerOutput : public AudioOutput {
public:
    MixerOutput() = default;
    ~MixerOutput() override;
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    // Opens the sound card, or the dummy driver when there is none; false with *error otherwise.
    bool Open(std::string* error);
    bool usingDummyDriver() const { return dummy_; }

    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource& source) override;
    void PausedChanged(AudioSource& source) override;
    bool IsPlaying(const AudioSource& source) const override;
    void Forget(AudioSource& source) override;
    void SetMuted(bool muted) override;

    std::vector<PlayedSound> Drain();
    size_t PcmBytes() const;  // the clips played so far and their copies at the device's rate

private:
    struct Converted {
        std::shared_ptr<const AudioClip> clip;  // keeps the key alive as long as its samples
        MixBus::Pcm pcm;                        // mono at the device's rate
    };
    MixBus::Pcm PcmOf(const std::shared_ptr<const AudioClip>& clip);
    static void Render(void* self, unsigned char* stream, int len);

    std::map<const AudioClip*, Converted> converted_;
    std::unique_ptr<MixBus> bus_;
    std::vector<PlayedSound> played_;
    int rate_ = 44100;
    int outChannels_ = 2;
    bool open_ = false;
    bool dummy_ = false;
};
