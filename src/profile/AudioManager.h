#pragma once
// AudioManager: the one audio service of the run. Lives across scene changes; every screen
// reaches it through AudioManager::instance (may be null in tests that build no services).
#include <memory>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"
#include "profile/AudioMusic.h"
#include "profile/AudioSound.h"

// Why the music is paused; it plays again once no reason holds.
enum class MusicHold : unsigned { Game = 1, Focus = 2 };  // the pause panel; focus lost or in the background

class AudioManager : public Component {
public:
    static inline AudioManager* instance = nullptr;

    int SourceMusic = 0;                                          // track last put on Music
    AudioSource* Music = nullptr;                                 // set by the builder
    std::vector<std::shared_ptr<const AudioClip>> MusicBackground;  // one clip per AudioMusic
    std::vector<AudioSource*> Sound;                              // one source per AudioSound

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void PlayMusic(AudioMusic audio);
    void PlaySound(AudioSound audio);
    void ChangeValueMusic(float value);
    void ChangeValueSound(float value);

    void HoldMusic(MusicHold why, bool held);
    bool musicHeld() const { return holds_ != 0; }

private:
    unsigned holds_ = 0;
};
