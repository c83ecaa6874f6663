/*
 * Runs the daily reward from the profile's count of claimed days. Start ticks the days already
 * claimed and, when a new one is due, fills and opens the popup for NextDay; ButtonComfirm works
 * out the same day again, claims it and ticks it. The Daily marker is separate from the claim: 0
 * leaves the red dot showing, and 1 records that the player has opened the panel since.
 */
#include "menus/RewardDaily.h"

#include "menus/HomeUI.h"
#include "platform/Clock.h"
#include "profile/Profile.h"

namespace {
void Show(const std::vector<Object*>& list, int index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(true);
}
}  // namespace

int RewardDaily::NextDay() const {
    // A count outside the cycle (a damaged profile) starts the cycle over rather than reading
    // past the seven days.
    const int n = services.profile->AmountGotDaily();
    return n >= 0 && n < kDays ? n : 0;
}

void RewardDaily::Start() {
    Profile& profile = *services.profile;
    if (!profile.HasMarker(Profile::Marker::Daily)) profile.SetMarker(Profile::Marker::Daily, 0);
    const int n = NextDay();
    // A count of 3 ticks entries 0 to 2; entry 3 is the day still to be claimed.
    for (int i = 0; i < n; ++i) Show(Confirm, i);
    if (!profile.DailyDue(Clock::Now())) {
        if (profile.MarkerValue(Profile::Marker::Daily) == 1) RedNotiDaily->SetActive(false);
        return;
    }
    // A newly due day counts as unseen again, even if the panel was opened after the last one.
    profile.SetMarker(Profile::Marker::Daily, 0);
    DetailRewardDaily->SetActive(true);
    AmountRewardText->text = std::to_string(AmountReward[static_cast<size_t>(n)]);
    IconRewardImage->sprite = IconRewardSprite[static_cast<size_t>(n)];
    AmountDayRewardText->text = services.Text("daily.day", {std::to_string(n + 1)});
    IconDayRewardImage->sprite = IconDayRewardSprite[static_cast<size_t>(n)];
    Reward->SetActive(true);
    services.PlaySuccess();
}

void RewardDaily::ButtonComfirm() {
    services.PlayClick();
    // Read once, before the claim, so that the amount paid and the tick shown below belong to the
    // same day whatever the claim does to the count.
    const int n = NextDay();
    const int kind = idReward[static_cast<size_t>(n)];
    const Currency currency = kind == 1 ? Currency::Gem : kind == 2 ? Currency::Bean : Currency::Coin;
    // A kind outside 0 to 2 falls to Coin with an amount of 0, so the day is still claimed but
    // adds nothing.
    services.profile->ClaimDaily(currency, kind >= 0 && kind <= 2 ? AmountReward[static_cast<size_t>(n)] : 0,
                                 Clock::Now());
    if (HomeUI* labels = home.get()) {
        if (kind == 0) labels->UpdateCoin();
        if (kind == 1) labels->UpdateGem();
        if (kind == 2) labels->UpdateBean();
    }
    Reward->SetActive(false);
    Show(Confirm, n);
    if (RedNotiDaily) RedNotiDaily->SetActive(false);
}

void RewardDaily::RewardDailyButton() {
    services.PlayClick();
    DetailRewardDaily->SetActive(true);
    // Only the first opening after a reset changes the marker and hides the dot; later openings
    // leave the profile alone.
    if (services.profile->MarkerValue(Profile::Marker::Daily) == 0) {
        RedNotiDaily->SetActive(false);
        services.profile->SetMarker(Profile::Marker::Daily, 1);
    }
}

void RewardDaily::OpenShop(int id) {
    services.PlayClick();
    services.OpenShop(kHomeScene, id);
}

void RewardDaily::BackButton() {
    services.PlayClick();
    DetailRewardDaily->SetActive(false);
}
