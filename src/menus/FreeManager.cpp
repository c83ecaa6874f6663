/*
 * Runs a gifts panel: a press asks for a video, its completion records the debt and the cooldown
 * in the profile, and confirming the popup pays. The profile is the lasting record; status,
 * TimeLive and the countdown routines mirror it for this scene, and Start rebuilds them from it.
 * While status is set for a gift, a press only tells the player how long to wait.
 */
#include "menus/FreeManager.h"

#include "menus/HomeUI.h"
#include "menus/SpinManager.h"
#include "menus/VideoCooldown.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

namespace {
constexpr Profile::Offer kGift = Profile::Offer::FreeGift;
bool ValidGift(int id) { return id >= 0 && id < FreeManager::kGifts; }
}  // namespace

void FreeManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

// A popup still open when the scene goes (the player left right after the video, or the popup
// came up under the loading screen) is paid here: a watched video is never lost.
void FreeManager::OnDestroy() {
    // Each gift is tried, not just idFree, which remembers only the last one watched.
    if (services.profile)
        for (int i = 0; i < kGifts; ++i) services.profile->Pay(OwedReward::FreeGift(i));
    // A duplicate destroyed by Awake comes through here too and must not clear the pointer to the
    // panel that stays.
    if (instance == this) instance = nullptr;
}

int FreeManager::RewardAmount(int gift) {
    static const int kAmount[kGifts] = {300, 2, 2};
    return ValidGift(gift) ? kAmount[gift] : 0;
}

void FreeManager::Start() {
    Profile& profile = *services.profile;
    {
        const Profile::Action firstStart(profile);
        if (!profile.HasMarker(Profile::Marker::Free)) {
            profile.SetMarker(Profile::Marker::Free, 0);
        } else if (profile.MarkerValue(Profile::Marker::Free) == 1) {
            RedNotiFree->SetActive(false);
        }
        profile.WriteOfferSlots(kGift);
    }
    for (int i = 0; i < kGifts; ++i) {
        if (!profile.OfferCooling(kGift, i)) continue;
        // CountDown only clears status, so its caller sets it, and does so first: with 0 seconds
        // left the countdown has no wait before clearing it.
        status[static_cast<size_t>(i)] = true;
        CountTime(i, profile.OfferRemaining(kGift, i, Clock::Now()));
    }
}

void FreeManager::HideMarker() {
    if (services.profile->MarkerValue(Profile::Marker::Free) == 0) {
        RedNotiFree->SetActive(false);
        services.profile->SetMarker(Profile::Marker::Free, 1);
    }
}

void FreeManager::OpenFree() {
    services.PlayClick();
    Free->SetActive(true);
    HideMarker();
}

void FreeManager::CloseFree() {
    services.PlayClick();
    Free->SetActive(false);
}

void FreeManager::OpenShop(int idshop) {
    services.PlayClick();
    services.OpenShop(kHomeScene, idshop);
}

void FreeManager::SpinFreeButton() {
    Free->SetActive(false);
    if (SpinManager* panel = spin.get()) panel->OpenSpin();
}

void FreeManager::FreeButton(int id) {
    services.PlayClick();
    if (!ValidGift(id)) return;
    if (status[static_cast<size_t>(id)]) {
        services.ShowBelow(services.Text("video.wait", {GameManager::ConvertTimeToString(TimeLive[static_cast<size_t>(id)])}));
        return;
    }
    // The panel can be destroyed while the video plays. The Ref then yields null, and the profile
    // pointer is captured on its own because services goes with the panel; the profile must
    // outlive both.
    Ref<FreeManager> self(this);
    Profile* profile = services.profile;
    // Paid with its cooldown when the home screen is gone by the time the video completes.
    auto complete = [self, id, profile] {
        if (FreeManager* free = self.get())
            free->OnVideoComplete(id);
        else
            profile->OfferWatchedUnseen(kGift, id, RewardAmount(id), Clock::Now());
    };
    // The banner Ref and the finished text are copied into the callback, so a failure can be
    // reported without touching the panel.
    auto fail = [banners = services.banners, failed = services.Text("video.failed")] {
        if (Notification* n = banners.get()) n->Below(failed);
    };
    services.ShowRewardVideo(complete, fail, "free btn", services.Amount(RewardAmount(id), id));
}

// The cooldown, its first tick, the red dot and the owed gift land together.
void FreeManager::OnVideoComplete(int id) {
    const Profile::Action action(*services.profile);
    idFree = id;
    status[static_cast<size_t>(id)] = true;
    services.profile->OfferWatched(kGift, id, RewardAmount(id), Clock::Now());
    CountTime(id, cooldown::kSeconds);
    HideMarker();
    OnAdRewarded();
}

void FreeManager::OnAdRewarded() {
    // The popup shows the debt held in the profile, which is what ConfirmButton settles; the fixed
    // amount stands in when nothing is owed.
    const int owed = services.profile->Owed(OwedReward::FreeGift(idFree));
    RewardText->text = std::to_string(owed > 0 ? owed : RewardAmount(idFree));
    RewardImage->sprite = IconReward[static_cast<size_t>(idFree)];
    Reward->SetActive(true);
}

void FreeManager::ConfirmButton() {
    services.PlaySuccess();
    if (services.profile->Pay(OwedReward::FreeGift(idFree))) ShowBalances();
    Reward->SetActive(false);
}

void FreeManager::ShowBalances() {
    if (HomeUI* labels = home.get()) {
        labels->UpdateCoin();
        labels->UpdateGem();
        labels->UpdateBean();
    }
}

void FreeManager::CountTime(int id, int TimeRun) {
    // One countdown per gift: a new one replaces the old rather than doubling the pace.
    StopRoutine(counting_[static_cast<size_t>(id)]);
    counting_[static_cast<size_t>(id)] = StartRoutine(CountDown(id, TimeRun));
}

Routine FreeManager::CountDown(int id, int TimeRun) {
    const size_t i = static_cast<size_t>(id);
    TimeLive[i] = TimeRun;
    // A second is taken off before each wait: a TimeRun of 3 shows 2, 1 and 0, each followed by a
    // wait, so it still lasts three seconds. A TimeRun of 0 skips the loop, and the Show(0) after
    // it sets the button.
    while (TimeLive[i] > 0) {
        TimeLive[i] -= 1;
        services.profile->OfferTick(kGift, id, TimeLive[i], Clock::Now());
        FreeButtons[i].Show(TimeLive[i]);
        co_await WaitSeconds(1);
    }
    FreeButtons[i].Show(0);
    status[i] = false;
    if (services.profile->OfferReady(kGift, id)) RedNotiFree->SetActive(true);
}
