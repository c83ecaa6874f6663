#include "menus/SpinManager.h"

// Sections: start of the day's turns · panel buttons · the gauge · a throw · the turning wheel ·
// rewards and turns.
#include <cmath>

#include "menus/HomeUI.h"
#include "menus/MenuServices.h"
#include "menus/VideoCooldown.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/StoreTransaction.h"
#include "platform/Random.h"
#include "profile/GameManager.h"

namespace {
// A greyed control keeps taking presses, so it can say why it does nothing.
void Grey(Object* o, bool greyed) {
    if (!o) return;
    const Color tint = greyed ? Color(0.45f, 0.45f, 0.5f, 0.7f) : Color::White();
    if (auto* g = o->GetComponent<Graphic>()) g->color = tint;
    for (Object* child : o->children())
        if (auto* g = child->GetComponent<Graphic>()) g->color = tint;
}
}  // namespace

void SpinManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void SpinManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// --- start of the day's turns ---

void SpinManager::Start() {
    KeyValueStore& store = Prefs::store();
    const int today = Clock::Now().day;
    if (store.HasKey("StatusSpin") && today == GameManager::DayGotSpinLast()) {
        numberSpin = store.GetInt("NumberSpin");
        numberVideo = store.GetInt("NumberVideo");
        ShowTurns();
        if (store.GetInt("StatusSpin") == 1) {
            status = 1;
            NumberSpinText->text = "";
            VideoImage->SetActive(true);
        }
        ShowPlayState();
        if (store.GetInt("RedNotiSpin") == 1) RedNotiSpin->SetActive(false);
        return;
    }
    const StoreTransaction newDay(store);
    store.SetInt("StatusSpin", status);
    store.SetInt("NumberSpin", numberSpin);
    store.SetInt("NumberVideo", numberVideo);
    GameManager::SetDayGotSpinLast(today);
    ShowTurns();
    store.SetInt("RedNotiSpin", 0);
}

void SpinManager::ShowTurns() {
    NumberSpinText->text = "x " + std::to_string(numberSpin);
    ShowPlayState();
}

// No turn and no video turn left: the SPIN button looks off.
void SpinManager::ShowPlayState() { Grey(PlayButton, status != 1 && numberSpin < 1); }

// --- panel buttons ---

void SpinManager::OpenSpin() {
    menus::PlayClick();
    SpinObject->SetActive(true);
    if (Prefs::store().GetInt("RedNotiSpin") == 0) {
        RedNotiSpin->SetActive(false);
        Prefs::store().SetInt("RedNotiSpin", 1);
    }
}

void SpinManager::OpenShop(int id) {
    menus::PlayClick();
    menus::OpenShop(kHomeScene, id);
}

void SpinManager::BackButton() {
    menus::PlayClick();
    SpinObject->SetActive(false);
}

// --- the gauge ---

void SpinManager::MouseDownPlay() {
    if (throwing_) return;
    if (numberSpin > 0) Accumlation = StartRoutine(PowerAccumlatiom());
}

Routine SpinManager::PowerAccumlatiom() {
    while (cout < static_cast<int>(Power.size())) {
        Power[static_cast<size_t>(cout)]->SetActive(true);
        cout += 1;
        co_await WaitSeconds(0.3);
    }
}

void SpinManager::SelectPower() {
    if (cout <= 1) {
        power = 0;
    } else if (cout <= 6) {
        power = cout;
    } else {
        power = 7;
    }
}

void SpinManager::ClearGauge() {
    for (int i = cout - 1; i >= 0; --i)
        if (static_cast<size_t>(i) < Power.size()) Power[static_cast<size_t>(i)]->SetActive(false);
    cout = 0;
}

// --- a throw ---

void SpinManager::MouseUpPlay() {
    if (throwing_) return;  // one throw at a time, until its popup is confirmed
    if (status == 1) {
        Ref<SpinManager> self(this);
        // The turn is stored without the wheel when the home screen is gone by then.
        auto complete = [self] {
            if (SpinManager* spin = self.get())
                spin->RewardVideo();
            else
                GrantTurnWithoutWheel();
        };
        auto fail = [] { menus::ShowBelow(cooldown::kVideoFailed); };
        menus::ShowRewardVideo(complete, fail, "", "one more spin");
        return;
    }
    if (numberSpin < 1) {
        menus::ShowBelow("You have used up all your turns to spin today");
        return;
    }
    StopRoutine(Accumlation);
    SelectPower();
    if (cout > 0) ClearGauge();
    throwing_ = true;
    MunisSpin();
    StartSpin();
}

void SpinManager::MunisSpin() {
    const StoreTransaction action(Prefs::store());
    numberSpin -= 1;
    Prefs::store().SetInt("NumberSpin", numberSpin);
    ShowTurns();
    if (numberSpin == 0 && numberVideo >= 1) {
        status = 1;
        Prefs::store().SetInt("StatusSpin", 1);
        numberVideo -= 1;
        Prefs::store().SetInt("NumberVideo", numberVideo);
        NumberSpinText->text = "";
        VideoImage->SetActive(true);
    }
    ShowPlayState();
}

void SpinManager::RandomRatio() { idGift = Random::Range(0, kSegments); }

void SpinManager::StartSpin() {
    RandomRatio();
    const size_t g = static_cast<size_t>(idGift);
    const float stop = static_cast<float>(Random::Range(minCornor[g], maxCornor[g]));
    const float k = static_cast<float>(CornorSpin[static_cast<size_t>(power)]);
    float z = std::fmod(Disc->localRotation, 360.0f);
    if (z < 0) z += 360.0f;
    Disc->localRotation = z;  // the same look; keeps the angle small over many throws
    const float c = z + std::fmod(k, 360.0f);
    if (c <= 360.0f) {
        limitCornor = c <= stop ? k + stop - c : k + 360.0f - c + stop;
    } else {
        const float c2 = c - 360.0f;
        limitCornor = c2 <= stop ? stop + k + 360.0f - c2 : k + 720.0f - c2 + stop;
    }
    corner = 0;
    speed = static_cast<float>(SpeedDefault[static_cast<size_t>(power)]);
    spinning_ = StartRoutine(Spin());
}

// --- the turning wheel ---

Routine SpinManager::Spin() {
    const float start = static_cast<float>(SpeedDefault[static_cast<size_t>(power)]);
    while (corner < limitCornor) {
        Disc->localRotation += speed;
        corner += speed;
        speed = (1.0f - corner / limitCornor) * start + 2.0f;
        co_await WaitSeconds(0.01);
    }
    ShowReward();
}

// --- rewards and turns ---

void SpinManager::ShowReward() {
    menus::PlaySuccess();
    const size_t g = static_cast<size_t>(idGift);
    RewardText->text = std::to_string(AmountReward[g]);
    RewardImage->sprite = RewardSprite[g];
    Reward->SetActive(true);
}

void SpinManager::ConfirmButton() {
    menus::PlayClick();
    const StoreTransaction action(Prefs::store());
    const size_t g = static_cast<size_t>(idGift);
    const int a = AmountReward[g];
    HomeUI* home = HomeUI::instance;
    switch (idReward[g]) {
        case 0:
            GameManager::UpdateCoin(a);
            if (home) home->UpdateCoin();
            break;
        case 1:
            GameManager::UpdateGem(a);
            if (home) home->UpdateGem();
            break;
        case 2:
            GameManager::UpdateBean(a);
            if (home) home->UpdateBean();
            break;
        case 3:
            AddSpin(a);
            break;
        default:
            break;
    }
    Reward->SetActive(false);
    throwing_ = false;
}

void SpinManager::AddSpin(int value) {
    numberSpin += value;
    Prefs::store().SetInt("NumberSpin", numberSpin);
    ShowTurns();
    if (status == 1) {
        status = 0;
        Prefs::store().SetInt("StatusSpin", 0);
        numberVideo += 1;
        Prefs::store().SetInt("NumberVideo", numberVideo);
        VideoImage->SetActive(false);
    }
    ShowPlayState();
}

void SpinManager::GrantTurnWithoutWheel() {
    KeyValueStore& store = Prefs::store();
    store.SetInt("StatusSpin", 0);
    store.SetInt("NumberSpin", store.GetInt("NumberSpin") + 1);
}

void SpinManager::RewardVideo() {
    const StoreTransaction action(Prefs::store());
    status = 0;
    Prefs::store().SetInt("StatusSpin", 0);
    AddSpin(1);
    VideoImage->SetActive(false);
}
