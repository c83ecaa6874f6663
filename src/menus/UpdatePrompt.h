#pragma once
// The home screen's word that a new version of the game is downloaded and ready, with a RESTART
// button that runs it whole. Only the home screen carries one, so a battle is never interrupted.
#include "menus/MenuServices.h"
#include "platform/Component.h"

class UpdatePrompt : public Component {
public:
    Object* Panel = nullptr;  // hidden until the device holds a new version
    MenuServices services;

    void Update() override;
    void RestartButton();
};
