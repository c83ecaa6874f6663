#pragma once
// Keeps the phone's screen from dimming while the battle is fought: not while it is paused (a
// hidden page pauses it), over its result panels, nor once the battle's scene is gone.
#include "platform/Component.h"
#include "platform/Device.h"

namespace content {

class ScreenAwake : public Component {
public:
    Device* device = nullptr;

    void Update() override;
    void OnDestroy() override;

private:
    bool on_ = false;
};

// The battle scene's: added once the scene is built.
void KeepScreenAwakeInBattle(Device* device);

}  // namespace content
