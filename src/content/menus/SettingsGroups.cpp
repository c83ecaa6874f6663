#include "content/menus/SettingsGroups.h"

#include "content/ui/UiKit.h"
#include "menus/DisplaySettings.h"
#include "menus/SaveSettings.h"
#include "menus/UpdatePrompt.h"
#include "platform/Engine.h"
#include "platform/Strings.h"

// Sections: a group's frame · display · save · the update prompt.

namespace content::menus {
namespace {

// As wide as the panel's own rows, so a caption starts where theirs do.
constexpr float kGroupWidth = 1180;

// --- a group's frame ---

Object* Group(Object* page, const std::string& name, float top, float height) {
    return ui::Node(page, name, {{0.5f, 0.5f}, {kGroupWidth, height}, {0, top}, {0.5f, 0}});
}

// A caption on the left and an ON/OFF button on the right; returns the button's caption.
Label* ToggleRow(Object* group, const std::string& name, const std::string& caption, float y, const Strings& T,
                 std::function<void()> onClick) {
    ui::MakeLabel(group, name + "Caption", caption, {{0, 0}, {500, 60}, {0, y}, {0, 0.5f}}, fontsize::Label, Label::Align::Left);
    // Its right edge where the panel's choice buttons end, 30 past the group.
    Button* b = ui::MakeButton(group, name, "button_blue", T("common.off"), {{1, 0}, {300, 92}, {-120, y}}, std::move(onClick),
                               fontsize::Label);
    return b->gameObject->Find("Text")->GetComponent<Label>();
}

}  // namespace

// --- display ---

DisplaySettings* BuildDisplayGroup(Object* page, const Device* device, float top, const Strings& T) {
    Object* group = Group(page, "DisplayDevice", top, 220);
    auto* display = group->AddComponent<DisplaySettings>();
    float y = 50;
    if (device && device->OffersSharp()) {
        display->SharpText = ToggleRow(group, "SharpButton", T("settings.sharp"), y, T, [display] { display->SharpButton(); });
        y += 110;
    }
    display->BatterySaverText = ToggleRow(group, "BatterySaverButton", T("settings.battery_saver"), y, T,
                                          [display] { display->BatterySaverButton(); });
    return display;
}

// --- save ---

SaveSettings* BuildSaveGroup(Object* page, int32_t heroCount, float top, const Strings& T) {
    Object* group = Group(page, "SaveDevice", top, 440);
    auto* save = group->AddComponent<SaveSettings>();
    save->heroCount = heroCount;
    save->StorageText = ui::MakeLabel(group, "StorageText", "", {{0.5f, 0}, {kGroupWidth - 80, 110}, {0, 60}}, fontsize::Label);
    save->StorageText->wrap = true;  // two lines rather than type too small to read (the card is scaled at 4:3)
    ui::MakeButton(group, "ExportSave", "button_green", T("settings.export_save"), {{0.5f, 0}, {320, 100}, {-180, 190}},
                   [save] { save->ExportSave(); }, fontsize::Label);
    ui::MakeButton(group, "ImportSave", "button_blue", T("settings.import_save"), {{0.5f, 0}, {320, 100}, {180, 190}},
                   [save] { save->ImportSave(); }, fontsize::Label);
    save->InstallButton = ui::MakeButton(group, "InstallGame", "button_gold", T("settings.install"),
                                         {{0.5f, 0}, {320, 100}, {0, 320}}, [save] { save->InstallGame(); })
                              ->gameObject;
    save->InstallButton->SetActive(false);
    save->InstallText = ui::MakeLabel(group, "InstallText", "", {{0.5f, 0}, {kGroupWidth - 80, 110}, {0, 320}}, fontsize::Label);
    save->InstallText->wrap = true;
    save->InstallText->gameObject->SetActive(false);
    return save;
}

// --- the update prompt ---

UpdatePrompt* BuildUpdatePrompt(Object* canvas, const Strings& T) {
    auto* prompt = ui::Node(canvas, "UpdatePrompt", {{0, 0}, {0, 0}})->AddComponent<UpdatePrompt>();
    // Top left, clear of the side buttons below and the title to the right.
    Object* panel = ui::Panel(canvas, "UpdateReady", {{0, 0}, {440, 190}, {260, 125}});
    ui::MakeLabel(panel, "UpdateText", T("home.update_ready"), {{0.5f, 0}, {420, 50}, {0, 45}}, fontsize::Label);
    ui::MakeButton(panel, "RestartButton", "button_gold", T("home.restart"), {{0.5f, 1}, {280, 96}, {0, -62}},
                   [prompt] { prompt->RestartButton(); });
    panel->SetActive(false);
    prompt->Panel = panel;
    return prompt;
}

}  // namespace content::menus
