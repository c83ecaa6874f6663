#pragma once
// The desktop's keys in battle: arrows/WASD move the hero, 1-5 cast, B bean, T transform,
// Esc pause and resume. Each key goes through the same operation as its button or the pad.
#include "platform/Component.h"
#include "platform/Ref.h"

class GameUI;
class PauseGame;
class PlayerController;

namespace content {

class BattleKeys : public Component {
public:
    GameUI* ui = nullptr;
    PauseGame* pause = nullptr;
    Ref<PlayerController> player;  // the arrows steer its hero

    void Update() override;

private:
    void Steer();
    void TogglePause();
};

}  // namespace content
