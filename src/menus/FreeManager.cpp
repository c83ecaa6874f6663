#include "menus/FreeManager.h"

#include "menus/HomeUI.h"
#include "menus/MenuServices.h"
#include "menus/SpinManager.h"
#include "menus/VideoCooldown.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreTransaction.h"
#include "profile/GameManager.h"

namespace {
std::string Key(const char* base, int gift) { return base + std::to_string(gift); }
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
    if (owed_) PayGift(idFree);
    owed_ = false;
    if (instance == this) instance = nullptr;
}

int FreeManager::RewardAmount(int gift) {
    static const int kAmount[kGifts] = {300, 2, 2};
    return ValidGift(gift) ? kAmount[gift] : 0;
}

void FreeManager::Start() {
    KeyValueStore& store = Prefs::store();
    if (!store.HasKey("RedNotiFree")) {
        store.SetInt("RedNotiFree", 0);
    } else if (store.GetInt("RedNotiFree") == 1) {
        RedNotiFree->SetActive(false);
    }
    for (int i = 0; i < kGifts; ++i) {
        if (!store.HasKey(Key("Status", i))) {
            store.SetInt(Key("Status", i), 0);
            store.SetInt(Key("TimeLive", i), 0);
            store.SetInt(Key("TimeNow", i), 0);
        } else if (store.GetInt(Key("Status", i)) == 1) {
            status[static_cast<size_t>(i)] = true;
            CountTime(i, cooldown::Remaining(store.GetInt(Key("TimeNow", i)), store.GetInt(Key("TimeLive", i)),
                                             GameManager::ConvertTime()));
        }
    }
}

void FreeManager::HideMarker() {
    if (Prefs::store().GetInt("RedNotiFree") == 0) {
        RedNotiFree->SetActive(false);
        Prefs::store().SetInt("RedNotiFree", 1);
    }
}

void FreeManager::OpenFree() {
    menus::PlayClick();
    Free->SetActive(true);
    HideMarker();
}

void FreeManager::CloseFree() {
    menus::PlayClick();
    Free->SetActive(false);
}

void FreeManager::OpenShop(int idshop) {
    menus::PlayClick();
    menus::OpenShop(kHomeScene, idshop);
}

void FreeManager::SpinFreeButton() {
    Free->SetActive(false);
    if (SpinManager::instance) SpinManager::instance->OpenSpin();
}

void FreeManager::FreeButton(int id) {
    menus::PlayClick();
    if (!ValidGift(id)) return;
    if (status[static_cast<size_t>(id)]) {
        menus::ShowBelow(cooldown::WaitMessage(GameManager::ConvertTimeToString(TimeLive[static_cast<size_t>(id)])));
        return;
    }
    Ref<FreeManager> self(this);
    // Paid without the popup when the home screen is gone by the time the video completes.
    auto complete = [self, id] {
        if (FreeManager* free = self.get())
            free->OnVideoComplete(id);
        else
            GrantWithoutPopup(id);
    };
    auto fail = [] { menus::ShowBelow(cooldown::kVideoFailed); };
    menus::ShowRewardVideo(complete, fail, "free btn", menus::Amount(RewardAmount(id), id));
}

void FreeManager::OnVideoComplete(int id) {
    const StoreTransaction action(Prefs::store());
    idFree = id;
    status[static_cast<size_t>(id)] = true;
    Prefs::store().SetInt(Key("Status", id), 1);
    CountTime(id, cooldown::kSeconds);
    HideMarker();
    OnAdRewarded();
}

void FreeManager::GrantWithoutPopup(int id) {
    if (!ValidGift(id)) return;
    KeyValueStore& store = Prefs::store();
    const StoreTransaction action(store);
    store.SetInt(Key("Status", id), 1);
    store.SetInt(Key("TimeLive", id), cooldown::kSeconds);
    store.SetInt(Key("TimeNow", id), GameManager::ConvertTime());
    if (store.GetInt("RedNotiFree") == 0) store.SetInt("RedNotiFree", 1);
    PayGift(id);
}

void FreeManager::PayGift(int id) {
    const int amount = RewardAmount(id);
    if (id == 0) GameManager::UpdateCoin(amount);
    if (id == 1) GameManager::UpdateGem(amount);
    if (id == 2) GameManager::UpdateBean(amount);
}

void FreeManager::OnAdRewarded() {
    owed_ = true;
    RewardText->text = std::to_string(RewardAmount(idFree));
    RewardImage->sprite = IconReward[static_cast<size_t>(idFree)];
    Reward->SetActive(true);
}

void FreeManager::ConfirmButton() {
    menus::PlaySuccess();
    if (owed_) {
        owed_ = false;
        PayGift(idFree);
        if (HomeUI* home = HomeUI::instance) {
            home->UpdateCoin();
            home->UpdateGem();
            home->UpdateBean();
        }
    }
    Reward->SetActive(false);
}

void FreeManager::CountTime(int id, int TimeRun) {
    // One countdown per gift: a new one replaces the old rather than doubling the pace.
    StopRoutine(counting_[static_cast<size_t>(id)]);
    counting_[static_cast<size_t>(id)] = StartRoutine(CountDown(id, TimeRun));
}

Routine FreeManager::CountDown(int id, int TimeRun) {
    const size_t i = static_cast<size_t>(id);
    TimeLive[i] = TimeRun;
    while (TimeLive[i] > 0) {
        TimeLive[i] -= 1;
        Prefs::store().SetInt(Key("TimeLive", id), TimeLive[i]);
        Prefs::store().SetInt(Key("TimeNow", id), GameManager::ConvertTime());
        FreeButtons[i].Show(TimeLive[i]);
        co_await WaitSeconds(1);
    }
    FreeButtons[i].Show(0);
    status[i] = false;
    Prefs::store().SetInt(Key("Status", id), 0);
    if (Prefs::store().GetInt("RedNotiFree") == 1) {
        RedNotiFree->SetActive(true);
        Prefs::store().SetInt("RedNotiFree", 0);
    }
}
