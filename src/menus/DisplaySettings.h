#pragma once
// The settings' device rows on the Display page: "Sharp" (every pixel of the screen; else at most
// 2 pixels a point, which fills fewer pixels and spares the battery) where the screen has more
// than that, and a 30 frames a second battery saver. Both are kept in the profile and applied at
// once; each row marks its chosen button as the panel's own rows do.
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"

class DisplaySettings : public Component {
public:
    // One button of a row: on or off, its look and its check mark.
    struct Mark {
        bool on = false;
        Image* look = nullptr;
        Object* check = nullptr;
    };
    std::vector<Mark> Sharp, BatterySaver;  // none: that row is not shown
    std::string chosenSprite = "button_gold", otherSprite = "button_blue";
    MenuServices services;

    void Start() override;
    void SetSharp(bool on);
    void SetBatterySaver(bool on);

private:
    void Show();
    void Apply(void (Profile::*keep)(bool), void (Device::*use)(bool), bool on);
};
