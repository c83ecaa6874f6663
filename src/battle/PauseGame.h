#pragma once
#include "battle/BattleServices.h"
#include "platform/Component.h"

class Animator;

// The pause and resume buttons.
class PauseGame : public Component {
public:
    BattleServices services;  // handed by the scene builder: the music it holds
    Animator* Ani = nullptr;  // the pause panel, bool "Pause", unscaled time

    void PauseButton();
    void UnPauseButton();
    void OnDestroy() override;  // leaving the battle from the pause panel lets the music go on
};
