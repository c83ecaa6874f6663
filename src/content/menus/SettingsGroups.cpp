#include "content/menus/SettingsGroups.h"

#include "content/ui/UiKit.h"
#include "menus/DisplaySettings.h"
#include "menus/HomeUI.h"
#include "menus/SaveSettings.h"
#include "menus/UpdatePrompt.h"
#include "platform/Engine.h"

// Sections: a group's frame · sound · display · save · the update prompt.

namespace content::menus {
namespace {

constexpr float kGroupWidth = 640;

// --- a group's frame ---

Object* Group(Object* parent, const std::string& name, const std::string& title, Vector2 at, float height) {
    Object* group = ui::Node(parent, name, {{0.5f, 0.5f}, {kGroupWidth, height}, at});
    ui::MakeLabel(group, "Title", title, {{0.5f, 0}, {kGroupWidth, 48}, {0, 24}}, fontsize::Label);
    return group;
}

// A caption on the left and an ON/OFF button on the right; returns the button's caption.
Label* ToggleRow(Object* group, const std::string& name, const std::string& caption, float y, std::function<void()> onClick) {
    ui::MakeLabel(group, name + "Caption", caption, {{0, 0}, {380, 56}, {200, y}}, fontsize::Label, Label::Align::Left);
    Button* b = ui::MakeButton(group, name, "button_blue", "OFF", {{1, 0}, {200, 88}, {-110, y}}, std::move(onClick));
    return b->gameObject->Find("Text")->GetComponent<Label>();
}

}  // namespace

// --- sound ---

Object* BuildSoundGroup(Object* parent, HomeUI* home, Vector2 at) {
    Object* group = Group(parent, "Sound", "SOUND", at, 260);
    auto row = [&](const std::string& name, const std::string& icon, float y, std::function<void(float)> onChange) {
        ui::MakeImage(group, name + "Icon", icon, {{0, 0}, {72, 72}, {60, y}})->raycastTarget = false;
        Slider* slider = ui::MakeSlider(group, name, {{0, 0}, {460, 40}, {370, y}}, std::move(onChange));
        slider->SetValueWithoutNotify(1.0f);  // as authored: full volume
        return slider;
    };
    home->sldMusic = home->Music = row("sldMusic", "icon_music", 110, [home](float) { home->MusicChangeValue(); });
    home->sldSound = home->Sound = row("sldSound", "icon_sound", 200, [home](float) { home->SoundChangeValue(); });
    return group;
}

// --- display ---

DisplaySettings* BuildDisplayGroup(Object* parent, const Device* device, Vector2 at) {
    Object* group = Group(parent, "Display", "DISPLAY", at, 260);
    auto* display = group->AddComponent<DisplaySettings>();
    float y = 110;
    if (device && device->OffersSharp()) {
        display->SharpText = ToggleRow(group, "SharpButton", "Sharp", y, [display] { display->SharpButton(); });
        y += 100;
    }
    display->BatterySaverText =
        ToggleRow(group, "BatterySaverButton", "Battery saver (30 fps)", y, [display] { display->BatterySaverButton(); });
    return display;
}

// --- save ---

SaveSettings* BuildSaveGroup(Object* parent, int32_t heroCount, Vector2 at) {
    Object* group = Group(parent, "Save", "SAVE", at, 560);
    auto* save = group->AddComponent<SaveSettings>();
    save->heroCount = heroCount;
    save->StorageText = ui::MakeLabel(group, "StorageText", "", {{0.5f, 0}, {kGroupWidth - 20, 110}, {0, 120}}, fontsize::Label);
    save->StorageText->wrap = true;  // two lines rather than type too small to read (the card is scaled at 4:3)
    ui::MakeButton(group, "ExportSave", "button_green", "EXPORT SAVE", {{0.5f, 0}, {300, 100}, {-160, 250}},
                   [save] { save->ExportSave(); }, fontsize::Label);
    ui::MakeButton(group, "ImportSave", "button_blue", "IMPORT SAVE", {{0.5f, 0}, {300, 100}, {160, 250}},
                   [save] { save->ImportSave(); }, fontsize::Label);
    save->InstallButton =
        ui::MakeButton(group, "InstallGame", "button_gold", "INSTALL", {{0.5f, 0}, {300, 100}, {0, 380}}, [save] { save->InstallGame(); })
            ->gameObject;
    save->InstallButton->SetActive(false);
    save->InstallText = ui::MakeLabel(group, "InstallText", "", {{0.5f, 0}, {kGroupWidth - 20, 110}, {0, 380}}, fontsize::Label);
    save->InstallText->wrap = true;
    save->InstallText->gameObject->SetActive(false);
    return save;
}

// --- the update prompt ---

UpdatePrompt* BuildUpdatePrompt(Object* canvas) {
    auto* prompt = ui::Node(canvas, "UpdatePrompt", {{0, 0}, {0, 0}})->AddComponent<UpdatePrompt>();
    // Top left, clear of the side buttons below and the title to the right.
    Object* panel = ui::Panel(canvas, "UpdateReady", {{0, 0}, {440, 190}, {260, 125}});
    ui::MakeLabel(panel, "UpdateText", "A new version is ready", {{0.5f, 0}, {420, 50}, {0, 45}}, fontsize::Label);
    ui::MakeButton(panel, "RestartButton", "button_gold", "RESTART", {{0.5f, 1}, {280, 96}, {0, -62}},
                   [prompt] { prompt->RestartButton(); });
    panel->SetActive(false);
    prompt->Panel = panel;
    return prompt;
}

}  // namespace content::menus
