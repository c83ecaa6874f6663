#pragma once
// The desktop's keys and a game controller in battle. Keys: arrows/WASD move the hero, 1-5
// cast, B bean, T transform, Esc pause and resume. A controller: the left stick or the d-pad
// moves, A B X Y cast the first four skills and either shoulder the fifth, the left trigger eats
// a bean, the right one transforms, Start pauses and resumes (and B resumes); a controller that
// goes mid-fight pauses the battle. Each goes through the same operation as its button or the pad.
#include "platform/Component.h"
#include "platform/Ref.h"

class GameUI;
class PauseGame;
class PlayerController;
class SettingsPanel;

namespace content {

class BattleKeys : public Component {
public:
    GameUI* ui = nullptr;
    PauseGame* pause = nullptr;
    Ref<PlayerController> player;  // the arrows steer its hero
    SettingsPanel* settings = nullptr;  // over the pause panel: Esc, Start and B close it first

    void Update() override;

private:
    void Steer();
    void TogglePause();
    bool Paused() const;
};

}  // namespace content
