#include "menus/SpinManager.h"

// Sections: start of the day's turns · panel buttons · the gauge · a throw · the turning wheel ·
// rewards and turns.
#include <cmath>

#include "menus/HomeUI.h"
#include "menus/VideoCooldown.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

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

// A prize still owed when the panel goes (the wheel still turning, the popup open) is paid here.
void SpinManager::OnDestroy() {
    if (services.profile)
        for (Currency kind : {Currency::Coin, Currency::Gem, Currency::Bean, Currency::SpinTurn})
            services.profile->Pay(OwedReward::SpinPrize(kind));
    if (instance == this) instance = nullptr;
}

// --- start of the day's turns ---

// A new calendar day (never one already granted: a clock set back waits for the real day)
// starts one turn and one video turn; any other start restores what the profile holds.
void SpinManager::Start() {
    Profile& profile = *services.profile;
    const DateTime now = Clock::Now();
    if (!profile.SpinDayDue(now)) {
        ShowTurns();
        if (profile.MarkerValue(Profile::Marker::Spin) == 1) RedNotiSpin->SetActive(false);
        return;
    }
    profile.StartSpinDay(now);
    ShowTurns();
}

void SpinManager::ShowTurns() {
    const Profile& profile = *services.profile;
    numberSpin = profile.SpinTurns();
    numberVideo = profile.SpinVideoTurns();
    status = profile.SpinStatus() == 1 ? 1 : 0;
    NumberSpinText->text = status == 1 ? "" : services.Text("spin.turns", {std::to_string(numberSpin)});
    VideoImage->SetActive(status == 1);
    ShowPlayState();
}

// No turn and no video turn left: the SPIN button looks off.
void SpinManager::ShowPlayState() { Grey(PlayButton, status != 1 && numberSpin < 1); }

// --- panel buttons ---

void SpinManager::OpenSpin() {
    services.PlayClick();
    SpinObject->SetActive(true);
    if (services.profile->MarkerValue(Profile::Marker::Spin) == 0) {
        RedNotiSpin->SetActive(false);
        services.profile->SetMarker(Profile::Marker::Spin, 1);
    }
}

void SpinManager::OpenShop(int id) {
    services.PlayClick();
    services.OpenShop(kHomeScene, id);
}

void SpinManager::BackButton() {
    services.PlayClick();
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
        Profile* profile = services.profile;
        // The turn is stored without the wheel when the home screen is gone by then.
        auto complete = [self, profile] {
            if (SpinManager* spin = self.get())
                spin->RewardVideo();
            else
                profile->SpinVideoWatched();
        };
        auto fail = [banners = services.banners, failed = services.Text("video.failed")] {
            if (Notification* n = banners.get()) n->Below(failed);
        };
        services.ShowRewardVideo(complete, fail, "", services.Text("spin.one_more"));
        return;
    }
    if (numberSpin < 1) {
        services.ShowBelow(services.Text("spin.no_turns"));
        return;
    }
    StopRoutine(Accumlation);
    SelectPower();
    if (cout > 0) ClearGauge();
    throwing_ = true;
    RandomRatio();  // drawn before the turn goes, so the turn and its prize are stored together
    MunisSpin();
    StartSpin();
}

namespace {
bool KnownKind(int kind) { return kind >= 0 && kind <= static_cast<int>(Currency::SpinTurn); }
}  // namespace

void SpinManager::MunisSpin() {
    const size_t g = static_cast<size_t>(idGift);
    const int kind = idReward[g];
    services.profile->ThrowSpin(KnownKind(kind) ? static_cast<Currency>(kind) : Currency::Coin,
                                KnownKind(kind) ? AmountReward[g] : 0);
    ShowTurns();
}

void SpinManager::RandomRatio() { idGift = Random::Range(0, kSegments); }

void SpinManager::StartSpin() {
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
    services.PlaySuccess();
    const size_t g = static_cast<size_t>(idGift);
    RewardText->text = std::to_string(AmountReward[g]);
    RewardImage->sprite = RewardSprite[g];
    Reward->SetActive(true);
}

// Pays what the throw owes: its prize was stored with the turn it used.
void SpinManager::ConfirmButton() {
    services.PlayClick();
    Profile& profile = *services.profile;
    const Profile::Action payment(profile);
    HomeUI* labels = home.get();
    for (Currency kind : {Currency::Coin, Currency::Gem, Currency::Bean, Currency::SpinTurn}) {
        if (!profile.Pay(OwedReward::SpinPrize(kind))) continue;
        if (kind == Currency::Coin && labels) labels->UpdateCoin();
        if (kind == Currency::Gem && labels) labels->UpdateGem();
        if (kind == Currency::Bean && labels) labels->UpdateBean();
        if (kind == Currency::SpinTurn) ShowTurns();
    }
    Reward->SetActive(false);
    throwing_ = false;
}

void SpinManager::RewardVideo() {
    services.profile->SpinVideoWatched();
    ShowTurns();
}
