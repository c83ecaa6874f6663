/*
 * Stops game time and holds the music while the pause panel is open; resuming, or destroying this
 * component, releases the music.
 */
#include "battle/PauseGame.h"

#include "platform/Animator.h"
#include "platform/Time.h"

void PauseGame::PauseButton() {
    Time::timeScale = 0;
    if (Ani) Ani->SetBool("Pause", true);
    services.HoldMusicForPause(true);
}

void PauseGame::UnPauseButton() {
    if (Ani) Ani->SetBool("Pause", false);
    Time::timeScale = 1;
    services.HoldMusicForPause(false);
}

void PauseGame::OnDestroy() { services.HoldMusicForPause(false); }
