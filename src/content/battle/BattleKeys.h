#pragma once
// The desktop's keys in battle: arrows/WASD move the hero, 1-5 cast, B bean, T transform. Each
// key goes through the same operation as its button or the pad. Esc is back (BackKey): it pauses
// and resumes through the pause button and the pause panel.
#include "platform/Component.h"
#include "platform/Ref.h"

class GameUI;
class PlayerController;

namespace content {

class BattleKeys : public Component {
public:
    GameUI* ui = nullptr;
    Ref<PlayerController> player;  // the arrows steer its hero

    void Update() override;

private:
    void Steer();
};

}  // namespace content
