#pragma once
#include <memory>

#include "platform/AudioClip.h"
#include "platform/Component.h"

// Plays one clip at a time. Play restarts the clip from its start; volume applies at once.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    void Play();
    void Stop();
    // A paused source keeps its place and is silent until resumed; Play keeps it paused.
    void SetPaused(bool paused);
    bool paused() const { return paused_; }
    bool isPlaying() const;
    void OnDestroy() override;

    double startedAt = -1;  // real time of the last Play, for outputs that do not track playback

private:
    float volume_ = 1;
    bool paused_ = false;
};
