/*
 * Loads a banner and keeps it shown or hidden to match the current scene. The network's load
 * reports go through a weakly held queue and take effect only if this component still exists and
 * the view they came from is the current one. A failure schedules another load after a delay taken
 * from the retry state, and a success resets that state.
 */
#include "ads/AdmobBanner.h"

#include <algorithm>

#include "ads/AdReportQueue.h"
#include "ads/AdmobManager.h"
#include "ads/sdk/MobileAds.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"

void AdmobBanner::Awake() {
    Ad_Unit = isTest ? _idtest : _adUnitIdAndroid;
    reports_ = AdmobManager::ReportsFor(*gameObject);
}

void AdmobBanner::Start() { LoadAd(); }

void AdmobBanner::OnDestroy() {
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

void AdmobBanner::LoadAd() {
    StopRoutine(retrying_);
    // A retry can still be scheduled by a failure report that arrives after DestroyAd, and it ends
    // here.
    if (removed_) return;
    if (bannerView) bannerView->Destroy();
    loaded_ = shown_ = false;
    bannerView = AdmobManager::Sdk().CreateBanner(Ad_Unit);
    Ref<AdmobBanner> self(this);
    auto reports = reports_;
    // The view stores these handlers, so a shared pointer captured in them would make the view
    // keep itself alive.
    std::weak_ptr<sdk::BannerView> view = bannerView;
    bannerView->OnBannerAdLoaded = [reports, self, view] {
        AdReportQueue::Post(reports, [self, view] {
            if (!self || self->bannerView != view.lock()) return;
            self->loaded_ = true;
            self->retry_.Reset();
        });
    };
    bannerView->OnBannerAdLoadFailed = [reports, self, view](const sdk::AdError& e) {
        AdReportQueue::Post(reports, [self, view, e] {
            if (self && self->bannerView == view.lock()) self->OnLoadFailed(e);
        });
    };
    bannerView->LoadAd(sdk::AdRequest());
}

void AdmobBanner::OnLoadFailed(const sdk::AdError& error) {
    Log::Error("Banner view failed to load an ad with error : " + error.ToString());
    retrying_ = Invoke([this] { LoadAd(); }, static_cast<float>(retry_.Next()), true);
}

void AdmobBanner::DestroyAd() {
    StopRoutine(retrying_);
    removed_ = true;
    loaded_ = shown_ = false;
    if (bannerView) bannerView->Destroy();
    bannerView.reset();
}

bool AdmobBanner::WantedHere() const {
    if (!Engine::Exists()) return false;
    int scene = Engine::Get().scenes().current();
    return std::find(scenes.begin(), scenes.end(), scene) != scenes.end();
}

void AdmobBanner::Update() {
    if (!bannerView || !loaded_) return;
    bool want = WantedHere();
    // Show and Hide are called only when the wanted state changes, not every frame.
    if (want == shown_) return;
    shown_ = want;
    if (want) bannerView->Show();
    else bannerView->Hide();
}
