#pragma once
// The settings' Display group: "Sharp" (every pixel of the screen; else at most 2 pixels a
// point, which fills fewer pixels and spares the battery) where the screen has more than that,
// and a 30 frames a second battery saver. Both are kept in the profile and applied at once.
#include "menus/MenuServices.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Graphic.h"

class DisplaySettings : public Component {
public:
    Label* SharpText = nullptr;         // the toggle's caption: ON or OFF
    Label* BatterySaverText = nullptr;
    MenuServices services;

    void Start() override;
    void SharpButton();
    void BatterySaverButton();

private:
    void Show();
};
