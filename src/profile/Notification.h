#pragma once
// Notification: the two message banners of a screen. A message shows at once, stays 1.5 s of
// real time, and a new one on a showing banner replaces it with a fresh 1.5 s.
#include <string>

#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class Notification : public Component {
public:
    static inline Notification* instance = nullptr;

    bool isIEBetween = false;
    bool isIEBelow = false;
    RoutineHandle IEBetween;
    RoutineHandle IEBelow;
    Label* Betweentext = nullptr;
    Label* Belowtext = nullptr;
    Object* NotificationBetween = nullptr;
    Object* NotificationBelow = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Between(const std::string& str);
    void Below(const std::string& str);

private:
    Routine ShowBetween();
    Routine ShowBelow();
};
