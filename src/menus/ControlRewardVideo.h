#pragma once
// ControlRewardVideo: a prompt panel with its own message line, reached only through the
// controls bound in its scene. ShowQuestion shows its message for 3 s of game time.
#include <string>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "menus/MenuServices.h"
#include "platform/Object.h"

class ControlRewardVideo : public Component {
public:
    bool checkNotification = false;
    RoutineHandle RunNotificaton;
    Label* NotificationText = nullptr;
    Object* Notification = nullptr;  // the panel, hidden as authored
    MenuServices services;           // its texts

    void ShowQuestion();
    void ButtonConfirmReward();  // nothing is paid: the reward path is not connected

private:
    void RegisterNotification(const std::string& str);
    Routine Show();
};
