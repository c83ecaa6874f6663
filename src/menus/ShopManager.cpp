#include "menus/ShopManager.h"

#include "menus/MenuServices.h"
#include "menus/ShopUI.h"
#include "menus/VideoCooldown.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreTransaction.h"
#include "profile/GameManager.h"

namespace {
std::string Key(const char* base, int offer) { return base + std::to_string(offer); }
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
    if (owed_) PayOffer(idPlayVideo);
    owed_ = false;
    if (instance == this) instance = nullptr;
}

int ShopManager::RewardAmount(int offer) {
    // The bean offer pays the 2 beans its popup shows.
    static const int kAmount[kOffers] = {200, 1, 2};
    return ValidOffer(offer) ? kAmount[offer] : 0;
}

void ShopManager::Start() {
    OpenShop(GameManager::IdShopReQuest);
    KeyValueStore& store = Prefs::store();
    for (int i = 0; i < kOffers; ++i) {
        if (!store.HasKey(Key("StatusShop", i))) {
            store.SetInt(Key("StatusShop", i), 0);
            store.SetInt(Key("TimeLiveShop", i), 0);
            store.SetInt(Key("TimeNowShop", i), 0);
        } else if (store.GetInt(Key("StatusShop", i)) == 1) {
            status[static_cast<size_t>(i)] = true;
            CountTime(i, cooldown::Remaining(store.GetInt(Key("TimeNowShop", i)), store.GetInt(Key("TimeLiveShop", i)),
                                             GameManager::ConvertTime()));
        }
    }
}

void ShopManager::OpenShop(int id) {
    menus::PlayClick();
    if (id == idTab) return;
    if (id < 0 || static_cast<size_t>(id) >= StypeShop.size() || static_cast<size_t>(id) >= ImageShop.size()) return;
    ImageShop[static_cast<size_t>(idTab)]->sprite = SpriteShop[0];
    StypeShop[static_cast<size_t>(idTab)]->SetActive(false);
    idTab = id;
    ImageShop[static_cast<size_t>(id)]->sprite = SpriteShop[1];
    StypeShop[static_cast<size_t>(id)]->SetActive(true);
}

void ShopManager::VideoButton(int id) {
    menus::PlayClick();
    if (!ValidOffer(id)) return;
    if (status[static_cast<size_t>(id)]) {
        menus::ShowBelow(cooldown::WaitMessage(GameManager::ConvertTimeToString(TimeLive[static_cast<size_t>(id)])));
        return;
    }
    Ref<ShopManager> self(this);
    // Paid without the popup when the shop is gone by the time the video completes.
    auto complete = [self, id] {
        if (ShopManager* shop = self.get())
            shop->OnVideoComplete(id);
        else
            GrantWithoutPopup(id);
    };
    auto fail = [] { menus::ShowBelow(cooldown::kVideoFailed); };
    menus::ShowRewardVideo(complete, fail, "free btn", menus::Amount(RewardAmount(id), id));
}

void ShopManager::OnVideoComplete(int id) {
    const StoreTransaction action(Prefs::store());
    idPlayVideo = id;
    status[static_cast<size_t>(id)] = true;
    Prefs::store().SetInt(Key("StatusShop", id), 1);
    CountTime(id, cooldown::kSeconds);
    RewardShop();
}

void ShopManager::GrantWithoutPopup(int id) {
    if (!ValidOffer(id)) return;
    KeyValueStore& store = Prefs::store();
    const StoreTransaction action(store);
    store.SetInt(Key("StatusShop", id), 1);
    store.SetInt(Key("TimeLiveShop", id), cooldown::kSeconds);
    store.SetInt(Key("TimeNowShop", id), GameManager::ConvertTime());
    PayOffer(id);
}

void ShopManager::PayOffer(int id) {
    const int amount = RewardAmount(id);
    if (id == 0) GameManager::UpdateCoin(amount);
    if (id == 1) GameManager::UpdateGem(amount);
    if (id == 2) GameManager::UpdateBean(amount);
}

void ShopManager::RewardShop() {
    owed_ = true;
    RewardAmountText->text = std::to_string(RewardAmount(idPlayVideo));
    RewardImage->sprite = IconReward[static_cast<size_t>(idPlayVideo)];
    Reward->SetActive(true);
}

void ShopManager::ConfirmVideoButton() {
    menus::PlaySuccess();
    if (owed_) {
        owed_ = false;
        PayOffer(idPlayVideo);
        if (ShopUI* labels = ShopUI::instance) {
            labels->UpdateCoin();
            labels->UpdateGem();
            labels->UpdateBean();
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
    while (TimeLive[i] > 0) {
        TimeLive[i] -= 1;
        Prefs::store().SetInt(Key("TimeLiveShop", id), TimeLive[i]);
        Prefs::store().SetInt(Key("TimeNowShop", id), GameManager::ConvertTime());
        VideoButtons[i].Show(TimeLive[i]);
        co_await WaitSeconds(1);
    }
    VideoButtons[i].Show(0);
    status[i] = false;
    Prefs::store().SetInt(Key("StatusShop", id), 0);
}
