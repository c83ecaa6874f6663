#include "menus/RewardDaily.h"

#include "menus/HomeUI.h"
#include "menus/MenuServices.h"
#include "platform/Clock.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreTransaction.h"
#include "profile/GameManager.h"

namespace {
int Today() { return Clock::Now().day; }

void Show(const std::vector<Object*>& list, int index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(true);
}
}  // namespace

int RewardDaily::NextDay() const {
    // A count outside the cycle (a damaged profile) starts the cycle over rather than reading
    // past the seven days.
    const int n = GameManager::AmountGotDaily();
    return n >= 0 && n < kDays ? n : 0;
}

void RewardDaily::Start() {
    KeyValueStore& store = Prefs::store();
    if (!store.HasKey("RedNotiDaily")) store.SetInt("RedNotiDaily", 0);
    const int n = NextDay();
    for (int i = 0; i < n; ++i) Show(Confirm, i);
    if (Today() == GameManager::DayGotDailyLast()) {
        if (store.GetInt("RedNotiDaily") == 1) RedNotiDaily->SetActive(false);
        return;
    }
    store.SetInt("RedNotiDaily", 0);
    DetailRewardDaily->SetActive(true);
    AmountRewardText->text = std::to_string(AmountReward[static_cast<size_t>(n)]);
    IconRewardImage->sprite = IconRewardSprite[static_cast<size_t>(n)];
    AmountDayRewardText->text = "DAY " + std::to_string(n + 1);
    IconDayRewardImage->sprite = IconDayRewardSprite[static_cast<size_t>(n)];
    Reward->SetActive(true);
    menus::PlaySuccess();
}

void RewardDaily::ButtonComfirm() {
    menus::PlayClick();
    const StoreTransaction action(Prefs::store());
    const int n = NextDay();
    const int amount = AmountReward[static_cast<size_t>(n)];
    HomeUI* home = HomeUI::instance;
    switch (idReward[static_cast<size_t>(n)]) {
        case 0:
            GameManager::UpdateCoin(amount);
            if (home) home->UpdateCoin();
            break;
        case 1:
            GameManager::UpdateGem(amount);
            if (home) home->UpdateGem();
            break;
        case 2:
            GameManager::UpdateBean(amount);
            if (home) home->UpdateBean();
            break;
        default:
            break;
    }
    GameManager::SetAmountGotDaily(n <= 5 ? n + 1 : 0);
    GameManager::SetDayGotDailyLast(Today());
    Reward->SetActive(false);
    Show(Confirm, n);
    // Today's reward is taken: nothing is left for the marker to point at.
    if (RedNotiDaily) RedNotiDaily->SetActive(false);
    Prefs::store().SetInt("RedNotiDaily", 1);
}

void RewardDaily::RewardDailyButton() {
    menus::PlayClick();
    DetailRewardDaily->SetActive(true);
    if (Prefs::store().GetInt("RedNotiDaily") == 0) {
        RedNotiDaily->SetActive(false);
        Prefs::store().SetInt("RedNotiDaily", 1);
    }
}

void RewardDaily::OpenShop(int id) {
    menus::PlayClick();
    menus::OpenShop(kHomeScene, id);
}

void RewardDaily::BackButton() {
    menus::PlayClick();
    DetailRewardDaily->SetActive(false);
}
