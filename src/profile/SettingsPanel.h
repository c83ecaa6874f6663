#pragma once
// The settings panel, the same on the home screen and over a paused battle: four sections
// (Controls, Display, Sound, Save) behind tabs, each row one of the player's settings. A choice
// is written at once and applies from the next frame; the chosen one of a row is told apart by
// its look and by a check mark, not by its colour alone.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "profile/Profile.h"

class Image;
class Label;
class Object;
class Settings;
class Slider;

class SettingsPanel : public Component {
public:
    enum class Section { Controls, Display, Sound, Save };
    static constexpr int kSections = 4;

    Settings* settings = nullptr;
    Profile* profile = nullptr;        // the volumes the sliders show
    std::function<void()> click;       // the click sound
    std::function<void()> onClose;     // the close button's own operation; none: hide the panel

    Object* Panel = nullptr;  // the panel shown and hidden
    std::array<Object*, kSections> Pages{};
    struct Tab {
        Image* look = nullptr;
        Object* object = nullptr;
    };
    std::array<Tab, kSections> Tabs{};
    // One button of a row: the setting it chooses and the value it stands for.
    struct Choice {
        Profile::Setting setting;
        int32_t value;
        Image* look = nullptr;
        Object* check = nullptr;
    };
    std::vector<Choice> Choices;
    Slider* Opacity = nullptr;
    Label* OpacityText = nullptr;
    Slider* Music = nullptr;
    Slider* Sound = nullptr;
    std::string chosenSprite = "button_gold", otherSprite = "button_blue";
    std::string tabOnSprite = "tab_on", tabOffSprite = "tab_off";
    std::string percent = "{0}%";  // the opacity's number, from the scene's texts

    void Awake() override;
    void Update() override;

    void Open();
    void Close();
    void ShowSection(int section);
    int section() const { return section_; }
    void Choose(Profile::Setting setting, int32_t value);
    void OpacityChanged(float value);  // the slider, 50 to 100

private:
    void Refresh();
    uint64_t seen_ = 0;
    int section_ = 0;
};
