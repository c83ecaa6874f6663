#pragma once
// AdmobOpenApp: the app-open ad, shown after start-up (AdmobManager::DelayShowAppOpen) and when
// the game returns to the foreground (OnApplicationForeground, called by the app), never while
// a full-screen ad the game asked for is pending (backFromAd).
#include <memory>
#include <string>

#include "ads/LoadRetry.h"
#include "ads/sdk/AppOpenAd.h"
#include "platform/Component.h"

class AdReportQueue;
namespace sdk {
struct AdError;
}

class AdmobOpenApp : public Component {
public:
    static inline AdmobOpenApp* instance = nullptr;

    bool isTest = false;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string Ad_Unit;
    std::shared_ptr<sdk::AppOpenAd> appOpenAd;
    bool backFromAd = false;  // a full-screen ad requested by the game is pending
    bool isShowingAd = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadAppOpenAd();
    bool IsAdAvailable() const;
    void ShowAdIfAvailable();
    // The app calls this when its window comes back to the foreground.
    static void OnApplicationForeground();

private:
    void OnLoaded(uint64_t load, std::shared_ptr<sdk::AppOpenAd> ad, const sdk::AdError* error);
    void RegisterEventHandlers(sdk::AppOpenAd& ad);
    void OnEnded();
    void OnScreen(bool shown);

    std::weak_ptr<AdReportQueue> reports_;
    uint64_t load_ = 0;
    LoadRetry retry_;
    RoutineHandle retrying_;
    bool onScreen_ = false;
};
