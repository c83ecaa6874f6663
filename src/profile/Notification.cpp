#include "profile/Notification.h"

#include "platform/Engine.h"

void Notification::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void Notification::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Notification::Between(const std::string& str) {
    if (isIEBetween) {
        StopRoutine(IEBetween);
        NotificationBetween->SetActive(false);
    } else {
        isIEBetween = true;
    }
    Betweentext->text = str;
    IEBetween = StartRoutine(ShowBetween());
}

void Notification::Below(const std::string& str) {
    if (isIEBelow) {
        StopRoutine(IEBelow);
        NotificationBelow->SetActive(false);
    } else {
        isIEBelow = true;
    }
    Belowtext->text = str;
    IEBelow = StartRoutine(ShowBelow());
}

Routine Notification::ShowBetween() {
    NotificationBetween->SetActive(true);
    co_await WaitRealtime(1.5);
    isIEBetween = false;
    NotificationBetween->SetActive(false);
}

Routine Notification::ShowBelow() {
    NotificationBelow->SetActive(true);
    co_await WaitRealtime(1.5);
    isIEBelow = false;
    NotificationBelow->SetActive(false);
}
