/*
 * Runs the shop's tabs and its video offers, each offer moving from ready to cooling and back.
 * VideoButton asks for the video, OnVideoComplete records the cooldown and the owed reward in the
 * profile and opens the popup, and ConfirmVideoButton pays. status blocks an offer while its
 * CountDown routine runs, and the routine writes each tick to the profile, from which Start
 * resumes the countdown on the next visit. idPlayVideo ties the popup to the offer last watched.
 */
#include "menus/ShopManager.h"

#include "menus/ShopUI.h"
#include "menus/VideoCooldown.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

namespace {
constexpr Profile::Offer kShop = Profile::Offer::Shop;
bool ValidOffer(int id) { return id >= 0 && id < ShopManager::kOffers; }
}  // namespace

void ShopManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

// A popup still open when the shop goes (left right after the video, or shown under the
// loading screen) is paid here: a watched video is never lost.
void ShopManager::OnDestroy() {
    if (services.profile)
        for (int i = 0; i < kOffers; ++i) services.profile->Pay(OwedReward::ShopOffer(i));
    if (instance == this) instance = nullptr;
}

int ShopManager::RewardAmount(int offer) {
    // The bean offer pays the 2 beans its popup shows.
    static const int kAmount[kOffers] = {200, 1, 2};
    // An id outside the offers is worth 0 rather than a read past the table.
    return ValidOffer(offer) ? kAmount[offer] : 0;
}

void ShopManager::Start() {
    // idTab starts at 0, so a request for tab 0 returns early and leaves the tabs as the scene set
    // them up.
    OpenShop(GameManager::IdShopReQuest);
    Profile& profile = *services.profile;
    profile.WriteOfferSlots(kShop);
    for (int i = 0; i < kOffers; ++i) {
        if (!profile.OfferCooling(kShop, i)) continue;
        status[static_cast<size_t>(i)] = true;
        // The time left comes from the profile and the clock, since TimeLive starts at zero in
        // every new shop.
        CountTime(i, profile.OfferRemaining(kShop, i, Clock::Now()));
    }
}

void ShopManager::OpenShop(int id) {
    services.PlayClick();
    if (id == idTab) return;
    if (id < 0 || static_cast<size_t>(id) >= StypeShop.size() || static_cast<size_t>(id) >= ImageShop.size()) return;
    // The old tab is closed while idTab still names it; setting idTab first would close the tab
    // about to open.
    ImageShop[static_cast<size_t>(idTab)]->sprite = SpriteShop[0];
    StypeShop[static_cast<size_t>(idTab)]->SetActive(false);
    idTab = id;
    ImageShop[static_cast<size_t>(id)]->sprite = SpriteShop[1];
    StypeShop[static_cast<size_t>(id)]->SetActive(true);
}

void ShopManager::VideoButton(int id) {
    services.PlayClick();
    if (!ValidOffer(id)) return;
    if (status[static_cast<size_t>(id)]) {
        services.ShowBelow(services.Text("video.wait", {GameManager::ConvertTimeToString(TimeLive[static_cast<size_t>(id)])}));
        return;
    }
    Ref<ShopManager> self(this);
    Profile* profile = services.profile;
    // Paid with its cooldown when the shop is gone by the time the video completes.
    auto complete = [self, id, profile] {
        if (ShopManager* shop = self.get())
            shop->OnVideoComplete(id);
        else
            profile->OfferWatchedUnseen(kShop, id, RewardAmount(id), Clock::Now());
    };
    // Holds its own banner reference and finished text, so it needs nothing from the shop when it
    // runs.
    auto fail = [banners = services.banners, failed = services.Text("video.failed")] {
        if (Notification* n = banners.get()) n->Below(failed);
    };
    // Offer ids and currency numbers run in the same order, so id serves as both: offer 1 is
    // announced as 1 of currency 1, gems.
    services.ShowRewardVideo(complete, fail, "free btn", services.Amount(RewardAmount(id), id));
}

// The cooldown, its first tick and the owed reward land together.
void ShopManager::OnVideoComplete(int id) {
    const Profile::Action action(*services.profile);
    // Set before RewardShop, which reads it to choose the amount and the icon; OfferWatched must
    // also come first, because the popup asks the profile what is owed.
    idPlayVideo = id;
    status[static_cast<size_t>(id)] = true;
    services.profile->OfferWatched(kShop, id, RewardAmount(id), Clock::Now());
    CountTime(id, cooldown::kSeconds);
    RewardShop();
}

void ShopManager::RewardShop() {
    const int owed = services.profile->Owed(OwedReward::ShopOffer(idPlayVideo));
    // The popup shows what the profile owes, not the price list: if 400 coins are owed for offer 0
    // it says 400, and 200 only when nothing is recorded.
    RewardAmountText->text = std::to_string(owed > 0 ? owed : RewardAmount(idPlayVideo));
    RewardImage->sprite = IconReward[static_cast<size_t>(idPlayVideo)];
    Reward->SetActive(true);
}

void ShopManager::ConfirmVideoButton() {
    services.PlaySuccess();
    // The labels are refreshed only when Pay reports a payment; the popup closes either way.
    if (services.profile->Pay(OwedReward::ShopOffer(idPlayVideo))) {
        if (ShopUI* shown = labels.get()) {
            shown->UpdateCoin();
            shown->UpdateGem();
            shown->UpdateBean();
        }
    }
    Reward->SetActive(false);
}

void ShopManager::CountTime(int id, int TimeRun) {
    // One countdown per offer: a new one replaces the old rather than doubling the pace.
    StopRoutine(counting_[static_cast<size_t>(id)]);
    counting_[static_cast<size_t>(id)] = StartRoutine(CountDown(id, TimeRun));
}

Routine ShopManager::CountDown(int id, int TimeRun) {
    const size_t i = static_cast<size_t>(id);
    TimeLive[i] = TimeRun;
    // With TimeRun 3 the loop writes 2 at its start, 1 after one second and 0 after two, and the
    // offer is ready after the third. A TimeRun of 0 or less skips the loop, so a cooldown that
    // ran out while the shop was closed ends at once.
    while (TimeLive[i] > 0) {
        TimeLive[i] -= 1;
        services.profile->OfferTick(kShop, id, TimeLive[i], Clock::Now());
        VideoButtons[i].Show(TimeLive[i]);
        co_await WaitSeconds(1);
    }
    VideoButtons[i].Show(0);
    // Opens the offer in this shop, while OfferReady on the next line ends the cooldown in the
    // profile; without both, a later Start could find it still cooling.
    status[i] = false;
    services.profile->OfferReady(kShop, id);
}
