/*
 * Keeps one interstitial ad loaded, shows it on request and runs the caller's action when it
 * closes or cannot be shown. Load results and ad events are posted to the report queue, so the
 * component's state changes in the frame loop and not on a network thread. A close or a failed
 * opening starts the next load, while a failed load is retried after a delay.
 */
#include "ads/AdmobInter.h"

// Sections: start-up, load, show, events.
#include "ads/AdReportQueue.h"
#include "ads/AdmobManager.h"
#include "ads/sdk/MobileAds.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace {
constexpr const char* kKeyword = "ki-clash-sample";
}

// ---------------------------------------------------------------- start-up

void AdmobInter::Awake() {
    Ad_Unit = isTest ? _idtest : _adUnitIdAndroid;
    reports_ = AdmobManager::ReportsFor(*gameObject);
}

void AdmobInter::Start() { LoadInterstitialAd(); }

void AdmobInter::OnDestroy() {
    // Reports the end of a full-screen ad if the component goes away while one is showing.
    OnScreen(false);
    if (interstitialAd) interstitialAd->Destroy();
    interstitialAd.reset();
}

// ---------------------------------------------------------------- load

void AdmobInter::LoadInterstitialAd() {
    // Cancels a waiting retry, so that a load started some other way isn't followed by a second
    // one.
    StopRoutine(retrying_);
    if (interstitialAd) {
        interstitialAd->Destroy();
        interstitialAd.reset();
    }
    Log::Info("Loading the interstitial ad.");
    sdk::AdRequest request;
    request.AddKeyword(kKeyword);
    // Numbers each request so a late answer can be told apart. If load 1 is still pending when
    // load 2 starts, load_ is 2 and the answer to 1 is discarded in OnLoaded.
    const uint64_t load = ++load_;
    Ref<AdmobInter> self(this);
    auto reports = reports_;
    AdmobManager::Sdk().LoadInterstitial(
        Ad_Unit, request, [reports, self, load](std::shared_ptr<sdk::InterstitialAd> ad, std::optional<sdk::AdError> error) {
            AdReportQueue::Post(reports, [self, load, ad, error] {
                // The pointer refers to the error copy held by this report, so OnLoaded may use it
                // only during the call.
                if (self) self->OnLoaded(load, ad, error ? &*error : nullptr);
            });
        });
}

void AdmobInter::OnLoaded(uint64_t load, std::shared_ptr<sdk::InterstitialAd> ad, const sdk::AdError* error) {
    if (load != load_) {
        if (ad) ad->Destroy();
        return;
    }
    if (error || !ad) {
        if (ad) ad->Destroy();
        Log::Error("interstitial ad failed to load an ad with error : " + (error ? error->ToString() : "no ad"));
        retrying_ = Invoke([this] { LoadInterstitialAd(); }, static_cast<float>(retry_.Next()), true);
        return;
    }
    Log::Info("Interstitial ad loaded with response : " + ad->GetResponseInfo().ToString());
    retry_.Reset();
    interstitialAd = ad;
    RegisterEventHandlers(*ad);
}

// ---------------------------------------------------------------- show

bool AdmobInter::CheckCanShow() const { return interstitialAd && interstitialAd->CanShowAd(); }

void AdmobInter::ShowAd(const std::string& _place, AdAction onClose) {
    (void)_place;
    // Stored before Show, so the close report finds it. It replaces the action of any earlier
    // request.
    actionClose = std::move(onClose);
    if (CheckCanShow()) {
        Log::Info("Showing interstitial ad.");
        interstitialAd->Show();
        return;
    }
    // With no ad ready, the action runs at once, before ShowAd returns, so the caller's flow
    // continues.
    RunClose();
    Log::Error("Interstitial ad is not ready yet.");
}

// ---------------------------------------------------------------- events

void AdmobInter::RegisterEventHandlers(sdk::InterstitialAd& ad) {
    // The handlers live in the ad and can outlast this component, so they hold a Ref that is
    // tested when the report runs.
    Ref<AdmobInter> self(this);
    auto reports = reports_;
    // Each handler may run on the network's thread: it only hands the report to the frame.
    auto hand = [reports, self](std::function<void(AdmobInter&)> act) {
        AdReportQueue::Post(reports, [self, act = std::move(act)] {
            if (self) act(*self);
        });
    };
    ad.OnAdPaid = [hand](const sdk::AdValue& v) {
        hand([v](AdmobInter&) {
            Log::Info("Interstitial ad paid " + std::to_string(v.value) + " " + v.currencyCode + ".");
        });
    };
    ad.OnAdImpressionRecorded = [hand] { hand([](AdmobInter&) { Log::Info("Interstitial ad recorded an impression."); }); };
    ad.OnAdClicked = [hand] { hand([](AdmobInter&) { Log::Info("Interstitial ad was clicked."); }); };
    ad.OnAdFullScreenContentOpened = [hand] {
        hand([](AdmobInter& i) {
            Log::Info("Interstitial ad full screen content opened.");
            i.OnScreen(true);
        });
    };
    ad.OnAdFullScreenContentClosed = [hand] { hand([](AdmobInter& i) { i.OnClosed(); }); };
    ad.OnAdFullScreenContentFailed = [hand](const sdk::AdError& e) { hand([e](AdmobInter& i) { i.OnFailedToOpen(e); }); };
}

void AdmobInter::OnScreen(bool shown) {
    // Passes on changes only. An ad that fails before opening therefore sends no unmatched end of
    // full screen.
    if (shown == onScreen_) return;
    onScreen_ = shown;
    AdmobManager::FullScreen(*gameObject, shown);
}

void AdmobInter::OnClosed() {
    Log::Info("Interstitial ad full screen content closed.");
    OnScreen(false);
    // Loading first discards the used ad, so an action that calls ShowAd again cannot pick it up.
    // The action runs last, once the state is settled.
    LoadInterstitialAd();
    RunClose();
}

void AdmobInter::OnFailedToOpen(const sdk::AdError& error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    OnScreen(false);
    LoadInterstitialAd();
    // A failed opening runs the action too; otherwise a caller waiting for the close would never
    // continue.
    RunClose();
}

// The action stays stored after it runs; a copy runs, so an action that issues a new request
// (and so replaces actionClose) does not destroy itself mid-call.
void AdmobInter::RunClose() {
    // Calling an empty std::function would throw, so a request without an action stops here.
    if (!actionClose) return;
    AdAction run = actionClose;
    run();
}
