#pragma once
// The settings panel as it is drawn, built the same for the home screen and the paused battle:
// a card with its title and close button, four tabs, and the rows of each section.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class Image;
class Object;
class Profile;
class Settings;
class SettingsPanel;
class Strings;

namespace content {

struct SettingsPanelParts {
    Settings* settings = nullptr;
    Profile* profile = nullptr;
    bool vibration = false;  // the device can buzz: the row shows
    const Strings* texts = nullptr;  // none: the English table
    std::function<void()> click;
    std::function<void(float)> onMusic, onSound;  // the volume sliders moved
    // The device's own rows (how the screen is drawn, the save file), built into the Display
    // page's rows from the height given and the Save page from its top; none: those pages have
    // their own rows alone.
    std::function<void(Object* display, float displayRowY, float rowStep, Object* save, float saveTop)> devicePages;
};

// One button of a choice row: the value it stands for, its look and its check mark.
struct ChoiceButton {
    int32_t value = 0;
    Image* look = nullptr;
    Object* check = nullptr;
};
using Choices = std::vector<std::pair<int32_t, std::string>>;  // value, caption

// A row of a settings page at height y, as every row of the panel: a caption and one button per
// choice, named key_value, each calling choose with its value. Whoever owns the setting marks the
// chosen one (gold, its check mark shown).
std::vector<ChoiceButton> BuildChoiceRow(Object* page, const std::string& key, const std::string& caption, float y,
                                         const Choices& choices, std::function<void(int32_t)> choose);

// The panel under canvas, hidden; its close button is named ClsoeSetting, its sliders sldMusic
// and sldSound, its tabs ShowSection_0 to _3, a row's buttons the setting's key and the value
// they choose (ControlLayout_1), the opacity slider ControlOpacity.
SettingsPanel* BuildSettingsPanel(Object* canvas, const SettingsPanelParts& parts);

}  // namespace content
