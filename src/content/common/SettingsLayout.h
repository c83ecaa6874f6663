#pragma once
// The settings panel as it is drawn, built the same for the home screen and the paused battle:
// a card with its title and close button, four tabs, and the rows of each section.
#include <functional>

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
    // The device's own groups (how the screen is drawn, the save file), built into the Display
    // and Save pages below their rows, from the tops given; none: those pages have their rows alone.
    std::function<void(Object* display, float displayTop, Object* save, float saveTop)> devicePages;
};

// The panel under canvas, hidden; its close button is named ClsoeSetting, its sliders sldMusic
// and sldSound, its tabs ShowSection_0 to _3, a row's buttons the setting's key and the value
// they choose (ControlLayout_1), the opacity slider ControlOpacity.
SettingsPanel* BuildSettingsPanel(Object* canvas, const SettingsPanelParts& parts);

}  // namespace content
