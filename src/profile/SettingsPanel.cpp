#include "profile/SettingsPanel.h"

#include <cmath>

#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/Strings.h"
#include "profile/Settings.h"

void SettingsPanel::Awake() { ShowSection(0); }

void SettingsPanel::Open() {
    if (click) click();
    if (profile) {  // the sliders show what is heard, however it was set
        if (Music) Music->SetValueWithoutNotify(profile->MusicVolume());
        if (Sound) Sound->SetValueWithoutNotify(profile->SoundVolume());
    }
    ShowSection(section_);
    Refresh();
    if (Panel) Panel->SetActive(true);
}

void SettingsPanel::Close() {
    if (onClose) {  // the screen's own close (the home screen's ClsoeSetting)
        onClose();
        return;
    }
    if (click) click();
    if (Panel) Panel->SetActive(false);
}

void SettingsPanel::ShowSection(int section) {
    if (section < 0 || section >= kSections) return;
    if (section != section_ && click && Panel && Panel->activeSelf()) click();
    section_ = section;
    for (int i = 0; i < kSections; ++i) {
        if (Pages[size_t(i)]) Pages[size_t(i)]->SetActive(i == section);
        const Tab& tab = Tabs[size_t(i)];
        if (tab.look) tab.look->sprite = i == section ? tabOnSprite : tabOffSprite;
        // The open tab stands taller than the others: its place, not only its colour, says so.
        if (tab.object) tab.object->localScale = i == section ? Vector3(1, 1.12f, 1) : Vector3(1, 1, 1);
    }
}

void SettingsPanel::Choose(Profile::Setting setting, int32_t value) {
    if (click) click();
    if (settings) settings->Set(Profile::SettingKey(setting), value);
    Refresh();
}

void SettingsPanel::OpacityChanged(float value) {
    if (settings) settings->SetOpacity(int32_t(std::lround(value)));
    Refresh();
}

void SettingsPanel::Update() {
    if (settings && settings->revision() != seen_) Refresh();
}

// Every row shows what is stored: the chosen button gold with its check mark, the others blue.
void SettingsPanel::Refresh() {
    if (!settings || !profile) return;
    seen_ = settings->revision();
    for (const Choice& c : Choices) {
        const bool chosen = profile->SettingValue(c.setting) == c.value;
        if (c.look) c.look->sprite = chosen ? chosenSprite : otherSprite;
        if (c.check) c.check->SetActive(chosen);
    }
    if (Opacity) Opacity->SetValueWithoutNotify(float(settings->opacity()));
    if (OpacityText) OpacityText->text = Strings::Fill(percent, {std::to_string(settings->opacity())});
}
