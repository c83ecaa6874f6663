/*
 * Asks the device on every frame and keeps the panel shown exactly while an update is ready; no
 * device counts as not ready.
 */
#include "menus/UpdatePrompt.h"

#include "platform/Object.h"

void UpdatePrompt::Update() {
    const bool ready = services.device && services.device->UpdateReady();
    if (Panel && Panel->activeSelf() != ready) Panel->SetActive(ready);
}

void UpdatePrompt::RestartButton() {
    services.PlayClick();
    if (services.device) services.device->RestartForUpdate();
}
