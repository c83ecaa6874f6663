/*
 * Receives the game's ad requests and passes them to the parts for each ad format, while owning
 * the queue that brings network reports onto the frame loop. Awake hooks the queue into each frame
 * before Start initializes the SDK, whose answer returns through that queue and schedules the
 * first app-open ad. Parts report full-screen changes back here, where one count decides whether
 * the game is muted.
 */
#include "ads/AdmobManager.h"

#include <algorithm>
#include <cassert>

#include "ads/AdReportQueue.h"
#include "ads/AdmobBanner.h"
#include "ads/AdmobInter.h"
#include "ads/AdmobOpenApp.h"
#include "ads/AdmobReward.h"
#include "ads/local/LocalAdNetwork.h"
#include "platform/AudioOutput.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

AdmobManager::AdmobManager() : reports_(std::make_shared<AdReportQueue>()) {}

void AdmobManager::Awake() {
    // Reports are acted on at the start of each frame, before anything else runs.
    std::weak_ptr<AdReportQueue> queue = reports_;
    // The hook holds the queue weakly, so once the queue is gone it does nothing instead of
    // keeping it alive.
    Engine::Get().AddFrameHook([queue] {
        if (auto q = queue.lock()) q->Drain();
    });
}

void AdmobManager::Start() {
    instance = this;
    Ref<AdmobManager> self(this);
    std::weak_ptr<AdReportQueue> queue = reports_;
    Sdk().Initialize([queue, self](const sdk::InitializationStatus&) {
        AdReportQueue::Post(queue, [self] {
            if (self) self->Invoke([m = self] { if (m) m->DelayShowAppOpen(); }, kAppOpenDelay);
        });
    });
    gameObject->DontDestroyOnLoad();
}

void AdmobManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    // With an ad still counted, the mute set by FullScreen would otherwise outlast this object.
    if (onScreen_ > 0 && Engine::Exists()) Engine::Get().audio().SetMuted(false);
}

void AdmobManager::FullScreen(const Object& part, bool onScreen) {
    AdmobManager* manager = part.GetComponentInParent<AdmobManager>();
    if (!manager) return;
    // A count, not a flag, keeps the sound off while ads overlap: 2 to 1 stays muted, 1 to 0
    // unmutes. The floor at 0 stops a surplus false from making the next opening count as 0.
    manager->onScreen_ = std::max(0, manager->onScreen_ + (onScreen ? 1 : -1));
    Engine::Get().audio().SetMuted(manager->onScreen_ > 0);
}

std::shared_ptr<AdReportQueue> AdmobManager::ReportsFor(const Object& part) {
    AdmobManager* manager = part.GetComponentInParent<AdmobManager>();
    assert(manager && "an ad part lives on or under the AdmobManager object");
    if (manager) return manager->reports_;
    Log::Error("ad service: " + part.name + " is not under an AdmobManager; its ad reports are dropped");
    return nullptr;
}

sdk::MobileAds& AdmobManager::Sdk() {
    if (!sdk::MobileAds::Get()) sdk::MobileAds::Use(&LocalAdNetwork::Shared());
    return *sdk::MobileAds::Get();
}

// ---------------------------------------------------------------- requests

// The caller's own action first, then the end of the pending request.
AdAction AdmobManager::ResettingBackFromAd(AdAction action) {
    // The flag stays set while the action runs, so no app-open ad can start from inside it. An
    // empty action still clears the flag.
    Ref<AdmobOpenApp> app(openApp);
    return [action = std::move(action), app] {
        if (action) action();
        if (app) app->backFromAd = false;
    };
}

void AdmobManager::ShowReward(AdAction complete, AdAction fail, const std::string& placement, const std::string& pays) {
    if (openApp) openApp->backFromAd = true;
    AdAction onComplete = ResettingBackFromAd(std::move(complete));
    AdAction onFail = ResettingBackFromAd(std::move(fail));
    reward->ShowRewardedAd(std::move(onComplete), std::move(onFail), placement, pays);
}

void AdmobManager::ShowInter(const std::string& placement, AdAction _action) {
    if (openApp) openApp->backFromAd = true;
    inter->ShowAd(placement, ResettingBackFromAd(std::move(_action)));
}

void AdmobManager::HideBanner() {
    if (banner) banner->DestroyAd();
}

void AdmobManager::DelayShowAppOpen() {
    if (openApp) openApp->ShowAdIfAvailable();
}
