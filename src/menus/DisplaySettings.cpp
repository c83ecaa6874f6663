#include "menus/DisplaySettings.h"

#include "profile/Profile.h"

void DisplaySettings::Start() { Show(); }

void DisplaySettings::Show() {
    if (!services.profile) return;
    const auto onOff = [this](bool on) { return services.Text(on ? "common.on" : "common.off"); };
    if (SharpText) SharpText->text = onOff(services.profile->Sharp());
    if (BatterySaverText) BatterySaverText->text = onOff(services.profile->BatterySaver());
}

void DisplaySettings::SharpButton() {
    services.PlayClick();
    if (!services.profile) return;
    const bool sharp = !services.profile->Sharp();
    services.profile->SetSharp(sharp);
    if (services.device) services.device->SetSharp(sharp);
    Show();
}

void DisplaySettings::BatterySaverButton() {
    services.PlayClick();
    if (!services.profile) return;
    const bool saver = !services.profile->BatterySaver();
    services.profile->SetBatterySaver(saver);
    if (services.device) services.device->SetBatterySaver(saver);
    Show();
}
