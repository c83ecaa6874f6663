/*
 * Works through two existing controls: a focus hold on the music, set by Apply and lifted by
 * Regained, and the battle's pause button, whose handler is called directly. Regained leaves the
 * battle paused.
 */
#include "app/LostFocusPause.h"

#include "content/SceneRegistry.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "profile/AudioManager.h"

bool LostFocusPause::Apply(Engine& engine) {
    if (AudioManager::instance) AudioManager::instance->HoldMusic(MusicHold::Focus, true);
    // The music is already held here, whatever the scene; a time scale other than 1 counts as not
    // running.
    if (engine.scenes().current() != kBattleScene || Time::timeScale != 1.0f) return false;
    for (Object* o : engine.FindAll("PauseButton", false)) {
        auto* button = o->GetComponent<Button>();
        if (!button || !button->interactable || !button->onClick) continue;
        button->onClick();
        Log::Info("paused: the window lost focus");
        return true;
    }
    return false;
}

void LostFocusPause::Regained(Engine&) {
    if (AudioManager::instance) AudioManager::instance->HoldMusic(MusicHold::Focus, false);
}
