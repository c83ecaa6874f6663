/*
 * Shows a timed message on a panel and hides it again.
 */
#include "menus/ControlRewardVideo.h"

void ControlRewardVideo::ShowQuestion() { RegisterNotification(services.Text("video.check_connection")); }

void ControlRewardVideo::ButtonConfirmReward() {}

void ControlRewardVideo::RegisterNotification(const std::string& str) {
    NotificationText->text = str;
    // The earlier countdown has to be stopped: otherwise a second message sent at 2 s would be
    // hidden 1 s later by the first one's timer.
    if (checkNotification) {
        StopRoutine(RunNotificaton);
        checkNotification = false;
        Notification->SetActive(false);
    }
    RunNotificaton = StartRoutine(Show());
}

Routine ControlRewardVideo::Show() {
    checkNotification = true;
    Notification->SetActive(true);
    co_await WaitSeconds(3.0);
    checkNotification = false;
    Notification->SetActive(false);
}
