/*
 * Stores each display choice in the profile, passes it to the device, then redraws the rows from
 * the profile, so the marks show what was kept.
 */
#include "menus/DisplaySettings.h"

#include "platform/Object.h"
#include "profile/Profile.h"

void DisplaySettings::Start() { Show(); }

void DisplaySettings::Show() {
    if (!services.profile) return;
    const auto mark = [this](const std::vector<Mark>& row, bool on) {
        for (const Mark& m : row) {
            // A button is the chosen one when its own side equals the stored value: with false
            // stored, the button whose on is false gets chosenSprite.
            if (m.look) m.look->sprite = m.on == on ? chosenSprite : otherSprite;
            if (m.check) m.check->SetActive(m.on == on);
        }
    };
    mark(Sharp, services.profile->Sharp());
    mark(BatterySaver, services.profile->BatterySaver());
}

void DisplaySettings::SetSharp(bool on) { Apply(&Profile::SetSharp, &Device::SetSharp, on); }
void DisplaySettings::SetBatterySaver(bool on) { Apply(&Profile::SetBatterySaver, &Device::SetBatterySaver, on); }

// Kept in the profile and handed to the device at once.
void DisplaySettings::Apply(void (Profile::*keep)(bool), void (Device::*use)(bool), bool on) {
    services.PlayClick();
    if (!services.profile) return;
    (services.profile->*keep)(on);
    if (services.device) (services.device->*use)(on);
    Show();
}
