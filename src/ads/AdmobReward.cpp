#include "ads/AdmobReward.h"

// Sections: start-up, load, show, events.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <version>

#include "ads/AdReportQueue.h"
#include "ads/AdmobManager.h"
#include "ads/sdk/MobileAds.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {
// A double as the shortest text that reads back the same: 10 -> "10", 2.5 -> "2.5".
std::string Number(double d) {
    char buffer[32];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, d);
    return ec == std::errc() ? std::string(buffer, end) : std::to_string(d);
#else
    // The browser build's C++ library has no floating to_chars: the fewest digits that read back.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*g", digits, d);
        if (std::strtod(buffer, nullptr) == d) break;
    }
    return buffer;
#endif
}
}  // namespace

// ---------------------------------------------------------------- start-up

void AdmobReward::Awake() {
    Ad_Unit = isTest ? _idtest : _adUnitIdAndroid;
    reports_ = AdmobManager::ReportsFor(*gameObject);
}

void AdmobReward::Start() { LoadRewardedAd(); }

void AdmobReward::OnDestroy() {
    OnScreen(false);
    if (rewardedAd) rewardedAd->Destroy();
    rewardedAd.reset();
}

// ---------------------------------------------------------------- load

void AdmobReward::LoadRewardedAd() {
    StopRoutine(retrying_);
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    Log::Info("Loading the rewarded ad.");
    sdk::AdRequest request;
    const uint64_t load = ++load_;
    Ref<AdmobReward> self(this);
    auto reports = reports_;
    AdmobManager::Sdk().LoadRewarded(
        Ad_Unit, request, [reports, self, load](std::shared_ptr<sdk::RewardedAd> ad, std::optional<sdk::AdError> error) {
            AdReportQueue::Post(reports, [self, load, ad, error] {
                if (self) self->OnLoaded(load, ad, error ? &*error : nullptr);
            });
        });
}

void AdmobReward::OnLoaded(uint64_t load, std::shared_ptr<sdk::RewardedAd> ad, const sdk::AdError* error) {
    if (load != load_) {
        if (ad) ad->Destroy();
        return;
    }
    if (error || !ad) {
        if (ad) ad->Destroy();
        Log::Error("Rewarded ad failed to load an ad with error : " + (error ? error->ToString() : "no ad"));
        retrying_ = Invoke([this] { LoadRewardedAd(); }, static_cast<float>(retry_.Next()), true);
        return;
    }
    Log::Info("Rewarded ad loaded with response : " + ad->GetResponseInfo().ToString());
    retry_.Reset();
    rewardedAd = ad;
    RegisterEventHandlers(*ad);
}

// ---------------------------------------------------------------- show

bool AdmobReward::CheckAdsAvailable() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdmobReward::ShowRewardedAd(AdAction _complete, AdAction _fail, const std::string& _place, const std::string& _pays) {
    (void)_place;
    // A video on screen or a completion still owed keeps its own actions: the new request is
    // refused rather than taking them over, so each video pays its own request once.
    if (isReceivedReward || owed_) {
        Run(_fail);
        return;
    }
    complete = std::move(_complete);
    fail = std::move(_fail);
    if (!CheckAdsAvailable()) {
        Run(fail);
        return;
    }
    isReceivedReward = true;
    Heard();
    auto reports = reports_;
    Ref<AdmobReward> self(this);
    rewardedAd->offer = _pays;
    rewardedAd->Show([reports, self](const sdk::Reward& reward) {
        AdReportQueue::Post(reports, [reward, self] {
            Log::Info("Rewarded ad rewarded the user. Type: " + reward.type + ", amount: " + Number(reward.amount) + ".");
            if (self) self->Heard();
        });
    });
}

// The watch on a shown video starts again with each of its reports.
void AdmobReward::Heard() {
    if (!isReceivedReward) return;
    StopRoutine(silence_);
    silence_ = Invoke([this] { Silent(); }, kSilentSeconds, true);
}

void AdmobReward::Silent() {
    if (!isReceivedReward) return;
    Log::Error("Rewarded ad reported nothing for " + std::to_string(int(kSilentSeconds)) + " s; counted as closed.");
    Ended();
}

void AdmobReward::DelayReward() {
    owed_ = false;
    AdAction pay = std::move(complete);
    complete = nullptr;
    Run(pay);
}

// ---------------------------------------------------------------- events

void AdmobReward::RegisterEventHandlers(sdk::RewardedAd& ad) {
    Ref<AdmobReward> self(this);
    auto reports = reports_;
    // Each handler may run on the network's thread: it only hands the report to the frame.
    auto hand = [reports, self](std::function<void(AdmobReward&)> act) {
        AdReportQueue::Post(reports, [self, act = std::move(act)] {
            if (!self) return;
            self->Heard();
            act(*self);
        });
    };
    ad.OnAdPaid = [hand](const sdk::AdValue& v) {
        hand([v](AdmobReward&) { Log::Info("Rewarded ad paid " + std::to_string(v.value) + " " + v.currencyCode + "."); });
    };
    ad.OnAdImpressionRecorded = [hand] { hand([](AdmobReward&) { Log::Info("Rewarded ad recorded an impression."); }); };
    ad.OnAdClicked = [hand] { hand([](AdmobReward&) { Log::Info("Rewarded ad was clicked."); }); };
    ad.OnAdFullScreenContentOpened = [hand] {
        hand([](AdmobReward& r) {
            Log::Info("Rewarded ad full screen content opened.");
            r.OnScreen(true);
        });
    };
    ad.OnAdFullScreenContentClosed = [hand] { hand([](AdmobReward& r) { r.OnClosed(); }); };
    ad.OnAdFullScreenContentFailed = [hand](const sdk::AdError& e) { hand([e](AdmobReward& r) { r.OnFailedToOpen(e); }); };
}

void AdmobReward::OnScreen(bool shown) {
    if (shown == onScreen_) return;
    onScreen_ = shown;
    AdmobManager::FullScreen(*gameObject, shown);
}

void AdmobReward::OnClosed() {
    Log::Info("Rewarded ad full screen content closed.");
    Ended();
}

// Closed, or counted as closed: what it owes is paid half a second later, the next one loads.
void AdmobReward::Ended() {
    StopRoutine(silence_);
    OnScreen(false);
    if (isReceivedReward) {
        owed_ = true;
        Invoke([this] { DelayReward(); }, kRewardDelay, true);
        isReceivedReward = false;
    }
    LoadRewardedAd();
}

void AdmobReward::OnFailedToOpen(const sdk::AdError& error) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    StopRoutine(silence_);
    OnScreen(false);
    isReceivedReward = false;  // nothing was shown, so nothing is owed and the next request may show
    LoadRewardedAd();
    Run(fail);
}

// A copy runs, so an action that issues a new request (replacing the stored one) stays whole.
void AdmobReward::Run(const AdAction& action) {
    if (!action) return;
    AdAction run = action;
    run();
}
