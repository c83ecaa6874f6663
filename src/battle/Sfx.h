#pragma once
// The battle's scripts play sounds through the audio service when one is running.
#include "profile/AudioManager.h"

namespace sfx {

inline void Play(AudioSound sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}

inline void Music(AudioMusic track) {
    if (AudioManager::instance) AudioManager::instance->PlayMusic(track);
}

}  // namespace sfx
