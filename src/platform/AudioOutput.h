#pragma once
#include <string>
#include <vector>

class AudioSource;

// Where AudioSources sound: the SDL mixer on the desktop, a recorder in headless runs.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void Play(AudioSource& source) = 0;
    virtual void Stop(AudioSource& source) = 0;
    virtual void VolumeChanged(AudioSource& source) = 0;
    virtual void PausedChanged(AudioSource& source) { (void)source; }
    virtual bool IsPlaying(const AudioSource& source) const = 0;
    virtual void Forget(AudioSource& source) { (void)source; }  // the source is being removed
    // Nothing is heard while muted (an advert over the game): sources keep playing, unheard, so
    // the music goes on from where it is once the output is heard again.
    virtual void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }

private:
    bool muted_ = false;
};

struct PlayedSound {
    std::string clip;
    float volume;
    bool loop;
    long long frame;
};

// Records every Play (the headless backend's output); playback lasts the clip's length in real time.
class RecordingAudioOutput : public AudioOutput {
public:
    void Play(AudioSource& source) override;
    void Stop(AudioSource& source) override;
    void VolumeChanged(AudioSource&) override {}
    bool IsPlaying(const AudioSource& source) const override;
    std::vector<PlayedSound> Drain();
    const std::vector<PlayedSound>& played() const { return played_; }

private:
    std::vector<PlayedSound> played_;
};
