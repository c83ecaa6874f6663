/*
 * Drives two banners, each with a label, a flag for a message on show and the routine that will
 * hide it. Update feeds the Below banner from the profile: a save problem comes first, and waiting
 * notices go out one at a time once the banner is free. Between and Below can also be called
 * directly.
 */
#include "profile/Notification.h"

#include "platform/Engine.h"
#include "platform/Strings.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

// Each scene brings its own: one left by a scene on its way out gives way.
void Notification::Awake() {
    if (instance == nullptr || instance->gameObject->removed()) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void Notification::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Notification::Update() {
    // Checked before TakeNotices, which hands the notes over and forgets them; without a banner
    // they stay with the profile.
    if (!GameManager::HasProfile() || !NotificationBelow || !Belowtext) return;
    Profile& profile = GameManager::profile();
    // The list is static, so notes not yet shown carry over to the next scene's Notification.
    for (auto& note : profile.TakeNotices()) notices_.push_back(std::move(note));
    const std::string problem = profile.SaveProblem();
    if (!problem.empty()) {
        if (!isIEBelow) {  // a passing message keeps its 1.5 s, then this comes back
            Belowtext->text = Strings::Fill(CannotSave, {problem});
            NotificationBelow->SetActive(true);
        }
        savingShown_ = true;
        return;
    }
    if (savingShown_) {
        savingShown_ = false;
        if (!isIEBelow) NotificationBelow->SetActive(false);
    }
    if (!notices_.empty() && !isIEBelow) {
        Below(notices_.front());
        notices_.erase(notices_.begin());
    }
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
        // Without the stop the old timer would hide the new text early: a message put up 1 s after
        // another would last only 0.5 s.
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
