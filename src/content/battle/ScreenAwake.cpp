#include "content/battle/ScreenAwake.h"

#include "platform/Engine.h"
#include "platform/Time.h"

namespace content {

// The game time runs exactly while the fight does: pause, victory and defeat stop it.
void ScreenAwake::Update() {
    const bool fighting = Time::timeScale != 0;
    if (fighting == on_ || !device) return;
    on_ = fighting;
    device->KeepScreenOn(on_);
}

void ScreenAwake::OnDestroy() {
    if (on_ && device) device->KeepScreenOn(false);
    on_ = false;
}

void KeepScreenAwakeInBattle(Device* device) {
    if (!device) return;
    CreateObject("ScreenAwake")->AddComponent<ScreenAwake>()->device = device;
}

}  // namespace content
