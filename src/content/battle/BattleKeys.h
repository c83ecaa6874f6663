#pragma once
// The desktop's keys and a game controller in battle. Keys: arrows/WASD move the hero, 1-5 cast,
// B bean, T transform; Esc is back (BackKey): it pauses and resumes through the pause button and
// the pause panel. A controller: the left stick or the d-pad moves, A B X Y cast the first four
// skills and either shoulder the fifth, the left trigger eats a bean, the right one transforms;
// Start pauses, and while the game stands still Start and B are back; a controller that goes
// mid-fight pauses the battle. Each goes through the same operation as its button or the pad.
#include "platform/Component.h"
#include "platform/Ref.h"

class BackKey;
class GameUI;
class PauseGame;
class PlayerController;

namespace content {

class BattleKeys : public Component {
public:
    GameUI* ui = nullptr;
    Ref<PlayerController> player;  // the arrows steer its hero
    PauseGame* pause = nullptr;  // a controller's Start and its going pause through it
    BackKey* back = nullptr;     // while the game stands still, Start is back

    void Update() override;

private:
    bool stoodStill_ = false;  // the game stood still last frame

    void Steer();
    void Pause();
};

}  // namespace content
