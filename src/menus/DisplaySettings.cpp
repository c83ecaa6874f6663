#include "menus/DisplaySettings.h"

#include "profile/Profile.h"

void DisplaySettings::Start() { Show(); }

void DisplaySettings::Show() {
    if (!services.profile) return;
    if (SharpText) SharpText->text = services.profile->Sharp() ? "ON" : "OFF";
    if (BatterySaverText) BatterySaverText->text = services.profile->BatterySaver() ? "ON" : "OFF";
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
