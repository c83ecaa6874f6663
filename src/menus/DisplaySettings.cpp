#include "menus/DisplaySettings.h"

#include "platform/Object.h"
#include "profile/Profile.h"

void DisplaySettings::Start() { Show(); }

void DisplaySettings::Show() {
    if (!services.profile) return;
    const auto mark = [this](const std::vector<Mark>& row, bool on) {
        for (const Mark& m : row) {
            if (m.look) m.look->sprite = m.on == on ? chosenSprite : otherSprite;
            if (m.check) m.check->SetActive(m.on == on);
        }
    };
    mark(Sharp, services.profile->Sharp());
    mark(BatterySaver, services.profile->BatterySaver());
}

void DisplaySettings::SetSharp(bool on) {
    services.PlayClick();
    if (!services.profile) return;
    services.profile->SetSharp(on);
    if (services.device) services.device->SetSharp(on);
    Show();
}

void DisplaySettings::SetBatterySaver(bool on) {
    services.PlayClick();
    if (!services.profile) return;
    services.profile->SetBatterySaver(on);
    if (services.device) services.device->SetBatterySaver(on);
    Show();
}
