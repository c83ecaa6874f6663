/*
 * Builds the controls of two settings groups and the update prompt, and wires each to a script.
 * Every builder makes its script's node first, because the button callbacks capture the script's
 * pointer, then writes the labels, marks and objects the script will drive into its fields and
 * returns it. Parts that depend on the device's state start hidden, and the script is given the
 * pointer it needs to show them.
 */
#include "content/menus/SettingsGroups.h"

#include "content/common/SettingsLayout.h"
#include "content/ui/UiKit.h"
#include "menus/DisplaySettings.h"
#include "menus/SaveSettings.h"
#include "menus/UpdatePrompt.h"
#include "platform/Engine.h"
#include "platform/Strings.h"

// Sections: a group's frame · display · save · the update prompt.

namespace content::menus {
namespace {

using content::BuildChoiceRow;
using content::ChoiceButton;
using content::Choices;

// As wide as the panel's own rows, so a caption starts where theirs do.
constexpr float kGroupWidth = 1180;

// --- a group's frame ---

Object* Group(Object* page, const std::string& name, float top, float height) {
    // The pivot is on the top edge, so top is the group's upper edge measured from the page's
    // centre and the height runs down from there.
    return ui::Node(page, name, {{0.5f, 0.5f}, {kGroupWidth, height}, {0, top}, {0.5f, 0}});
}

}  // namespace

// --- display ---

DisplaySettings* BuildDisplayGroup(Object* page, const Device* device, float y, float step, const Strings& T) {
    // The script's node has no size and holds none of the rows: they are children of the page, at
    // the page's own heights.
    auto* display = ui::Node(page, "DisplayDevice", {{0.5f, 0.5f}, {0, 0}})->AddComponent<DisplaySettings>();
    const Choices offOn{{0, T("common.off")}, {1, T("common.on")}};
    // Turns a row's buttons into the script's marks: choice 0 becomes false and choice 1 true,
    // each with its look and check.
    const auto marks = [](const std::vector<ChoiceButton>& row) {
        std::vector<DisplaySettings::Mark> out;
        for (const ChoiceButton& b : row) out.push_back({b.value != 0, b.look, b.check});
        return out;
    };
    // With no device, or one without the choice, Sharp is left unassigned and the battery saver
    // moves up to y. With y = 100 and step = 120 the rows otherwise stand at 100 and 220.
    if (device && device->OffersSharp()) {
        display->Sharp = marks(BuildChoiceRow(page, "Sharp", T("settings.sharp"), y, offOn,
                                              [display](int32_t on) { display->SetSharp(on != 0); }));
        y += step;
    }
    display->BatterySaver = marks(BuildChoiceRow(page, "BatterySaver", T("settings.battery_saver"), y, offOn,
                                                 [display](int32_t on) { display->SetBatterySaver(on != 0); }));
    return display;
}

// --- save ---

SaveSettings* BuildSaveGroup(Object* page, int32_t heroCount, float top, const Strings& T) {
    Object* group = Group(page, "SaveDevice", top, 440);
    auto* save = group->AddComponent<SaveSettings>();
    save->heroCount = heroCount;
    save->StorageText = ui::MakeLabel(group, "StorageText", "", {{0.5f, 0}, {kGroupWidth - 80, 110}, {0, 60}}, fontsize::Label);
    save->StorageText->wrap = true;  // two lines rather than type too small to read (the card is scaled at 4:3)
    // The two 320 wide buttons stand 360 apart, which leaves 40 pixels between them.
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
    // The text and the install button share the offset of 320, so they must not be shown together;
    // both begin hidden.
    save->InstallText->gameObject->SetActive(false);
    return save;
}

// --- the update prompt ---

UpdatePrompt* BuildUpdatePrompt(Object* canvas, const Strings& T) {
    // The script is on a node beside the panel, not inside it, so hiding the panel leaves the
    // script's own node active.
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
