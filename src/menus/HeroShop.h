#pragma once
// Sits on a roster preview figure and plays one of its three skill animations every 3 seconds.
#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Component.h"

class HeroShop : public Component {
public:
    Animator* Ani = nullptr;
    std::vector<std::string> skill{"Skill1", "Skill2", "Skill3"};
    RoutineHandle IE;

    void Start() override;

private:
    Routine ChangeSkill();
};
