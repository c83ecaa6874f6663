#include "battle/PauseGame.h"

#include "platform/Animator.h"
#include "platform/Time.h"
#include "profile/AudioManager.h"

namespace {
void HoldMusic(bool held) {
    if (AudioManager::instance) AudioManager::instance->HoldMusic(MusicHold::Game, held);
}
}  // namespace

void PauseGame::PauseButton() {
    Time::timeScale = 0;
    if (Ani) Ani->SetBool("Pause", true);
    HoldMusic(true);
}

void PauseGame::UnPauseButton() {
    if (Ani) Ani->SetBool("Pause", false);
    Time::timeScale = 1;
    HoldMusic(false);
}

void PauseGame::OnDestroy() { HoldMusic(false); }
