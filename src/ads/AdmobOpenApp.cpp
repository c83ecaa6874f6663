/*
 * Keeps one app-open ad loaded and shows it on request, then replaces it when it closes or fails
 * to open. Each load gets a number and its answer is posted to the frame loop, where OnLoaded
 * either stores the ad or schedules another try. Reports from the shown ad take the same route and
 * end in OnEnded, which starts the next load. Awake must come before any load, since it sets the
 * ad unit and the queue.
 */
#include "ads/AdmobOpenApp.h"

// Sections: start-up, load, show.
#include "ads/AdReportQueue.h"
#include "ads/AdmobManager.h"
#include "ads/sdk/MobileAds.h"
#include "platform/Log.h"
#include "platform/Object.h"

// ---------------------------------------------------------------- start-up

void AdmobOpenApp::Awake() {
    Ad_Unit = isTest ? _idtest : _adUnitIdAndroid;
    reports_ = AdmobManager::ReportsFor(*gameObject);
    if (!instance) instance = this;
}

void AdmobOpenApp::Start() { LoadAppOpenAd(); }

void AdmobOpenApp::OnDestroy() {
    // Takes a still-visible ad out of the manager's count; without this the game would stay muted.
    OnScreen(false);
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
    if (instance == this) instance = nullptr;
}

// ---------------------------------------------------------------- load

void AdmobOpenApp::LoadAppOpenAd() {
    // A retry left waiting would fire later and destroy the ad this load brings.
    StopRoutine(retrying_);
    if (appOpenAd) {
        appOpenAd->Destroy();
        appOpenAd.reset();
    }
    // Starting load 2 while load 1 is unanswered makes load_ 2, so OnLoaded destroys the late ad
    // of load 1 and keeps the current one.
    const uint64_t load = ++load_;
    Ref<AdmobOpenApp> self(this);
    auto reports = reports_;
    AdmobManager::Sdk().LoadAppOpen(
        Ad_Unit, sdk::AdRequest(), [reports, self, load](std::shared_ptr<sdk::AppOpenAd> ad, std::optional<sdk::AdError> error) {
            AdReportQueue::Post(reports, [self, load, ad, error] {
                if (self) self->OnLoaded(load, ad, error ? &*error : nullptr);
            });
        });
}

void AdmobOpenApp::OnLoaded(uint64_t load, std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* error) {
    if (load != load_) {
        if (ad) ad->Destroy();
        return;
    }
    if (error || !ad) {
        if (ad) ad->Destroy();
        Log::Error("App open ad failed to load an ad with error : " + (error ? error->ToString() : "no ad"));
        // The waits run 2, 4, 8, 16, 32, then 60 seconds, until a success resets them.
        retrying_ = Invoke([this] { LoadAppOpenAd(); }, static_cast<float>(retry_.Next()), true);
        return;
    }
    retry_.Reset();
    appOpenAd = ad;
    RegisterEventHandlers(*ad);
}

// ---------------------------------------------------------------- show

bool AdmobOpenApp::IsAdAvailable() const { return appOpenAd && appOpenAd->CanShowAd(); }

void AdmobOpenApp::ShowAdIfAvailable() {
    if (!IsAdAvailable() || isShowingAd || backFromAd) return;
    // Set before Show and cleared only in OnEnded, so a second call in between returns early.
    isShowingAd = true;
    appOpenAd->Show();
}

void AdmobOpenApp::OnApplicationForeground() {
    if (instance) instance->ShowAdIfAvailable();
}

void AdmobOpenApp::RegisterEventHandlers(sdk::AppOpenAd& ad) {
    Ref<AdmobOpenApp> self(this);
    auto reports = reports_;
    auto ended = [reports, self] {
        AdReportQueue::Post(reports, [self] {
            if (self) self->OnEnded();
        });
    };
    ad.OnAdFullScreenContentOpened = [reports, self] {
        AdReportQueue::Post(reports, [self] {
            if (self) self->OnScreen(true);
        });
    };
    ad.OnAdFullScreenContentClosed = ended;
    ad.OnAdFullScreenContentFailed = [ended](const sdk::AdError&) { ended(); };
}

void AdmobOpenApp::OnScreen(bool shown) {
    // Repeated reports stop here, so one ad changes the manager's count once up and once down,
    // even when OnDestroy follows a close.
    if (shown == onScreen_) return;
    onScreen_ = shown;
    AdmobManager::FullScreen(*gameObject, shown);
}

// Closed or failed to open: the next app-open ad is loaded for the next return to the game.
void AdmobOpenApp::OnEnded() {
    isShowingAd = false;
    OnScreen(false);
    LoadAppOpenAd();
}
