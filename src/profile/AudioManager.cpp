/*
 * Plays one music track and a set of sound effects through sources that the builder attaches.
 * Awake claims the shared instance, Start puts on the first track and takes both volumes from the
 * profile, and from then on callers switch tracks, fire effects and hold the music.
 */
#include "profile/AudioManager.h"

#include <cassert>

#include "platform/Engine.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

void AudioManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
    gameObject->DontDestroyOnLoad();
}

void AudioManager::Start() {
    assert(Music && MusicBackground.size() == kAudioMusicCount && Sound.size() == kAudioSoundCount);
    Music->clip = MusicBackground[0];
    Music->Play();
    const Profile& profile = GameManager::profile();
    ChangeValueMusic(profile.MusicVolume());
    ChangeValueSound(profile.SoundVolume());
}

void AudioManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void AudioManager::PlayMusic(AudioMusic audio) {
    const int id = static_cast<int>(audio);
    // Compared with the last track put on, not with what is audible: a repeat never restarts.
    if (id == SourceMusic) return;
    SourceMusic = id;
    Music->clip = MusicBackground[id];
    Music->Play();
}

void AudioManager::PlaySound(AudioSound audio) { Sound[static_cast<size_t>(audio)]->Play(); }

// Each reason owns one bit: with Game and Focus both held the value is 3, and releasing Game
// leaves 2, so the music stays paused.
void AudioManager::HoldMusic(MusicHold why, bool held) {
    const unsigned bit = static_cast<unsigned>(why);
    holds_ = held ? (holds_ | bit) : (holds_ & ~bit);
    if (Music) Music->SetPaused(holds_ != 0);
}

void AudioManager::ChangeValueMusic(float value) { Music->SetVolume(value); }

void AudioManager::ChangeValueSound(float value) {
    for (AudioSource* source : Sound) source->SetVolume(value);
}
