#pragma once
// The keys overlay of a player's first battle on a desktop: shown once a profile, it goes after
// a few seconds or at the first key the player uses.
#include "platform/Component.h"

class Object;

namespace content {

class KeyHelp : public Component {
public:
    static constexpr const char* kShownKey = "KeyHelpShown";  // 1 once a battle has shown it
    static constexpr float kSeconds = 8;                      // real time: a pause does not keep it up

    Object* panel = nullptr;

    void Start() override;
    void Update() override;

private:
    float shownFor_ = -1;  // below 0: not showing
};

}  // namespace content
