#pragma once
// Notification: the two message banners of a screen. A message shows at once, stays 1.5 s of
// real time, and a new one on a showing banner replaces it with a fresh 1.5 s.
// While the profile cannot be saved, the Below banner says so between messages, until a write
// succeeds; notes about the profile file itself show there once each.
#include <string>
#include <vector>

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
    void Update() override;

    void Between(const std::string& str);
    void Below(const std::string& str);

    std::string CannotSave = "{0}";  // "Progress cannot be saved: {0}", from the scene's texts

private:
    static inline std::vector<std::string> notices_;  // taken from the store, not yet shown
    bool savingShown_ = false;
    Routine ShowBetween();
    Routine ShowBelow();
};
