/*
 * Builds the settings card and wires it to a SettingsPanel component: a title, a close button, and
 * four tabs with a page each. BuildSettingsPanel makes the panel first, and the button callbacks
 * hold a pointer to it, so it must outlive the card. The page builders store their pages, sliders
 * and choice buttons in the panel, which works on them from then on. Device rows are added last,
 * onto pages that must exist by then. BuildChoiceRow makes one row for a caller that brings its
 * own callback.
 */
#include "content/common/SettingsLayout.h"
// Sections: the card; the tabs; a row; the four sections; the builder.

#include <string>
#include <vector>

#include "content/common/Texts.h"
#include "content/ui/Closable.h"
#include "content/ui/FitToArea.h"
#include "content/ui/UiKit.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Strings.h"
#include "profile/Settings.h"
#include "profile/SettingsPanel.h"

namespace content {
namespace {

using ui::Place;
using Setting = Profile::Setting;

constexpr Vector2 kCard{1300, 880};
// Offsets from the middle of the card, y growing downwards: rows 0 to 4 sit at -150, -32, 86, 204
// and 322. With buttons 92 high the step of 118 leaves 26 between rows.
constexpr float kRowTop = -150, kRowStep = 118;
// Captions run from -590 to -90 and the choices from -60 to 620, inside the card's edge at 650.
constexpr float kCaptionLeft = -590, kCaptionWidth = 500;
constexpr float kChoicesLeft = -60, kChoicesWidth = 680;

Place Centre(float x, float y, float w, float h) { return {{0.5f, 0.5f}, {w, h}, {x, y}}; }
float RowY(int row) { return kRowTop + kRowStep * float(row); }
// The reduced motion row's hint under it; the device's rows under the hint, a row apart; the
// Save page's group just under the tabs.
constexpr float kHintY = kRowTop + kRowStep * 2 + 66;
// With the hint at 152 this puts the first device row at 240. The tabs end at -228, so the save
// group starts 28 below them.
constexpr float kDeviceRowY = kHintY + 88, kSaveDeviceTop = -200;

// --- the card ---

Object* Card(Object* canvas, SettingsPanel* panel, const Strings& T) {
    Object* root = ui::Fill(canvas, "Setting");
    ui::Shade(root, "Shade");
    Object* card = ui::Panel(root, "Card", Centre(0, 0, kCard.x, kCard.y));
    root->AddComponent<ui::FitToArea>()->need = {kCard.x + 60, kCard.y + 60};
    ui::MakeLabel(card, "Title", T("settings.title"), Centre(0, -kCard.y / 2 + 64, kCard.x - 260, 80), fontsize::Title);
    // Back, Esc or a tap beside the card close it, as its button does.
    ui::Closable(root, ui::MakeIconButton(card, "ClsoeSetting", "button_round", "icon_close", {{1, 0}, {88, 88}, {-70, 70}},
                                          [panel] { panel->Close(); }));
    // Only the card's root is hidden; the SettingsPanel component sits on a node of its own and is
    // not switched off with it.
    root->SetActive(false);
    panel->Panel = root;
    return card;
}

// --- the tabs ---

void Tabs(Object* card, SettingsPanel* panel, const Strings& T) {
    // The order must match SettingsPanel::Section, as tab i opens page i. If kSections grows, a
    // name must be added too, or the last entries would be null.
    static const char* const kNames[SettingsPanel::kSections] = {"settings.controls", "settings.display", "settings.sound",
                                                                 "settings.save"};
    // Tabs are 260 wide and 280 apart, centred at -470, -190, 90 and 370. The last ends at 500,
    // short of the close button, which starts at 536.
    for (int i = 0; i < SettingsPanel::kSections; ++i) {
        // Left of the close button in the corner, below the title.
        Button* tab = ui::MakeButton(card, "ShowSection_" + std::to_string(i), "tab_off", T(kNames[i]),
                                     {{0.5f, 0.5f}, {260, 88}, {-470.0f + 280.0f * float(i), -kCard.y / 2 + 212}, {0.5f, 1}},
                                     [panel, i] { panel->ShowSection(i); }, fontsize::Label);
        panel->Tabs[size_t(i)] = {tab->gameObject->GetComponent<Image>(), tab->gameObject};
    }
}

// The page fills the card, so offsets on it are the same as on the card. It is filed under its
// section, where BuildSettingsPanel later finds the pages for the device rows.
Object* Page(Object* card, SettingsPanel* panel, SettingsPanel::Section section, const char* name) {
    Object* page = ui::Node(card, name, ui::FillParent());
    panel->Pages[size_t(section)] = page;
    return page;
}

// --- a row ---

void Caption(Object* page, const std::string& name, const std::string& text, float y) {
    ui::MakeLabel(page, name + "Caption", text, {{0.5f, 0.5f}, {kCaptionWidth, 60}, {kCaptionLeft, y}, {0, 0.5f}},
                  fontsize::Label, Label::Align::Left);
}

// The panel's own rows: a caption and a button per choice, which the panel marks.
void ChoiceRow(Object* page, SettingsPanel* panel, Setting setting, const std::string& caption, int row, const Choices& choices) {
    // The buttons of all these rows go into one common list in the panel, so each entry carries
    // its setting as well as its value.
    for (const ChoiceButton& b : BuildChoiceRow(page, Profile::SettingKey(setting), caption, RowY(row), choices,
                                                [panel, setting](int32_t value) { panel->Choose(setting, value); }))
        panel->Choices.push_back({setting, b.value, b.look, b.check});
}

Slider* SliderRow(Object* page, const std::string& name, const std::string& icon, const std::string& caption, int row,
                  float width, std::function<void(float)> onChange) {
    Caption(page, name, caption, RowY(row));
    if (!icon.empty())
        ui::MakeImage(page, name + "Icon", icon, Centre(kChoicesLeft + 36, RowY(row), 72, 72))->raycastTarget = false;
    // Without an icon the slider starts at -40; with one it starts at 50, clear of the icon, which
    // spans -60 to 12.
    const float left = kChoicesLeft + (icon.empty() ? 20 : 110);
    Slider* slider = ui::MakeSlider(page, name, {{0.5f, 0.5f}, {width, 40}, {left, RowY(row)}, {0, 0.5f}}, std::move(onChange));
    slider->SetValueWithoutNotify(1.0f);  // as authored: full
    return slider;
}

// --- the four sections ---

void Controls(Object* card, SettingsPanel* panel, const SettingsPanelParts& parts, const Strings& T) {
    Object* page = Page(card, panel, SettingsPanel::Section::Controls, "Controls");
    ChoiceRow(page, panel, Setting::ControlLayout, T("settings.layout"), 0,
              {{0, T("settings.normal")}, {1, T("settings.mirrored")}});
    ChoiceRow(page, panel, Setting::PadFloating, T("settings.pad"), 1, {{0, T("settings.fixed")}, {1, T("settings.floating")}});
    ChoiceRow(page, panel, Setting::ControlSize, T("settings.size"), 2,
              {{0, T("settings.small")}, {1, T("settings.normal")}, {2, T("settings.large")}});
    panel->Opacity = SliderRow(page, "ControlOpacity", "", T("settings.opacity"), 3, 480,
                               [panel](float v) { panel->OpacityChanged(v); });
    // SliderRow set the value to 1 before this range was known, so it is set again once both ends
    // are in place.
    panel->Opacity->minValue = float(Settings::kLowestOpacity);
    panel->Opacity->maxValue = float(Settings::kFullOpacity);
    panel->Opacity->SetValueWithoutNotify(float(Settings::kFullOpacity));
    panel->OpacityText = ui::MakeLabel(page, "ControlOpacityText", T.Format("common.percent", {"100"}), Centre(kChoicesLeft + 600, RowY(3), 130, 56),
                                       fontsize::Label, Label::Align::Right);
    // The last row, so leaving it out where there is no vibration leaves no gap. On comes first
    // here, which is fine because the callback gets the value, not the position.
    if (parts.vibration) ChoiceRow(page, panel, Setting::Haptics, T("settings.vibration"), 4, {{1, T("common.on")}, {0, T("common.off")}});
}

void Display(Object* card, SettingsPanel* panel, const Strings& T) {
    Object* page = Page(card, panel, SettingsPanel::Section::Display, "Display");
    const Choices offOn{{0, T("common.off")}, {1, T("common.on")}};
    ChoiceRow(page, panel, Setting::LargeText, T("settings.large_text"), 0, offOn);
    ChoiceRow(page, panel, Setting::ScreenShake, T("settings.screen_shake"), 1, offOn);
    ChoiceRow(page, panel, Setting::ReducedMotion, T("settings.reduced_motion"), 2, offOn);
    ui::MakeLabel(page, "ReducedMotionHint", T("settings.reduced_motion_hint"), {{0.5f, 0.5f}, {kCard.x - 200, 44}, {0, kHintY}},
                  fontsize::Small);
}

void SoundSection(Object* card, SettingsPanel* panel, const SettingsPanelParts& parts, const Strings& T) {
    Object* page = Page(card, panel, SettingsPanel::Section::Sound, "Sound");
    panel->Music = SliderRow(page, "sldMusic", "icon_music", T("settings.music"), 0, 480, parts.onMusic);
    panel->Sound = SliderRow(page, "sldSound", "icon_sound", T("settings.sound_effects"), 1, 480, parts.onSound);
}

void Save(Object* card, SettingsPanel* panel, const SettingsPanelParts& parts, const Strings& T) {
    // The page is made even when the device fills it, since BuildSettingsPanel passes it on to
    // devicePages.
    Object* page = Page(card, panel, SettingsPanel::Section::Save, "Save");
    // With the device's save group here, its own line says how the progress is kept.
    if (parts.devicePages) return;
    ui::MakeLabel(page, "SaveText", T("settings.save_text"),
                  {{0.5f, 0.5f}, {kCard.x - 200, 60}, {0, RowY(0)}}, fontsize::Label);
}

}  // namespace

// --- a choice row ---

// A caption and one button per choice, side by side; room for the check mark at each caption's
// left, shown on the chosen one by whoever marks the row.
std::vector<ChoiceButton> BuildChoiceRow(Object* page, const std::string& key, const std::string& caption, float y,
                                         const Choices& choices, std::function<void(int32_t)> choose) {
    Caption(page, key, caption, y);
    const float gap = 20;
    // The row's width is shared out after the gaps: two choices get (680 - 20) / 2 = 330 each,
    // three get about 213.
    const float width = (kChoicesWidth - gap * float(choices.size() - 1)) / float(choices.size());
    std::vector<ChoiceButton> out;
    for (size_t i = 0; i < choices.size(); ++i) {
        // Copied for the callback, as choices may be a temporary that is gone when the button is
        // pressed.
        const int32_t value = choices[i].first;
        const float x = kChoicesLeft + (width + gap) * float(i) + width / 2;
        Button* b = ui::MakeButton(page, key + "_" + std::to_string(value), "button_blue", choices[i].second,
                                   Centre(x, y, width, 92), [choose, value] { choose(value); }, fontsize::Label);
        // Makes room for the check mark, which spans 8 to 48 from the button's left edge: a
        // centred caption narrowed by 56 and moved 25 to the right starts at 53.
        if (Object* text = b->gameObject->Find("Text")) {
            text->GetComponent<RectTransform>()->size.x = width - 56;
            text->localPosition.x += 25;
        }
        Image* check = ui::MakeImage(b->gameObject, "Check", "icon_check", {{0, 0.5f}, {40, 40}, {28, -4}});
        // Presses on the mark go to the button under it.
        check->raycastTarget = false;
        check->gameObject->SetActive(false);
        out.push_back({value, b->gameObject->GetComponent<Image>(), check->gameObject});
    }
    return out;
}

// --- the builder ---

SettingsPanel* BuildSettingsPanel(Object* canvas, const SettingsPanelParts& parts) {
    Engine::BuildScope scope;
    auto* panel = ui::Node(canvas, "SettingsPanel", {{0.5f, 0.5f}, {0, 0}})->AddComponent<SettingsPanel>();
    panel->settings = parts.settings;
    panel->profile = parts.profile;
    panel->click = parts.click;
    const Strings& T = TextsOr(parts.texts);
    panel->percent = T("common.percent");
    Object* card = Card(canvas, panel, T);
    Tabs(card, panel, T);
    Controls(card, panel, parts, T);
    Display(card, panel, T);
    SoundSection(card, panel, parts, T);
    Save(card, panel, parts, T);
    // Last, because it needs the Display and Save pages: the device gets the y of its first row,
    // the step between rows and the top of its save group.
    if (parts.devicePages)
        parts.devicePages(panel->Pages[size_t(SettingsPanel::Section::Display)], kDeviceRowY, kRowStep,
                          panel->Pages[size_t(SettingsPanel::Section::Save)], kSaveDeviceTop);
    return panel;
}

}  // namespace content
