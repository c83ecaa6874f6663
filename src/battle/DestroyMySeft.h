#pragma once
#include "platform/Component.h"

// Removes its object TimeDestroy seconds of game time after its first frame.
class DestroyMySeft : public Component {
public:
    float TimeDestroy = 1.0f;

    void Start() override;

private:
    Routine RemoveLater();
};
