#pragma once
// AudioSources through SDL_mixer: each source owns a mixer channel, so Play on a busy source
// restarts its clip; volumes apply at once; a looping source (the music) loops on its channel.
// Every Play is also recorded by clip name, like the headless recorder.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"

struct AudioClip;
struct Mix_Chunk;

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
    bool IsPlaying(const AudioSource& source) const override;
    void Forget(AudioSource& source) override;

    std::vector<PlayedSound> Drain();

private:
    struct Chunk {
        std::shared_ptr<const AudioClip> clip;  // keeps the clip alive as long as the chunk
        std::vector<int16_t> pcm;               // the mixer's format; Mix_QuickLoad_RAW does not copy it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkOf(const std::shared_ptr<const AudioClip>& clip);
    int ChannelOf(const AudioSource& source, bool create);

    std::map<const AudioClip*, std::unique_ptr<Chunk>> chunks_;
    std::map<const AudioSource*, int> channels_;
    std::vector<int> freeChannels_;
    int channelCount_ = 0;
    std::vector<PlayedSound> played_;
    int rate_ = 44100;
    int outChannels_ = 2;
    bool open_ = false;
    bool dummy_ = false;
};
