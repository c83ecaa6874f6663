#pragma once
// AdmobInter: holds one interstitial ad, loads it, shows it and reports its close.
#include <memory>
#include <string>

#include "ads/AdAction.h"
#include "ads/LoadRetry.h"
#include "ads/sdk/InterstitialAd.h"
#include "platform/Component.h"

class AdReportQueue;
namespace sdk {
struct AdError;
}

class AdmobInter : public Component {
public:
    bool isTest = false;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string _adUnitIdIos;
    std::shared_ptr<sdk::InterstitialAd> interstitialAd;
    std::string Ad_Unit;
    AdAction actionClose;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadInterstitialAd();
    bool CheckCanShow() const;
    void ShowAd(const std::string& _place, AdAction onClose);

private:
    void OnLoaded(uint64_t load, std::shared_ptr<sdk::InterstitialAd> ad, const sdk::AdError* error);
    void RegisterEventHandlers(sdk::InterstitialAd& ad);
    void OnClosed();
    void OnFailedToOpen(const sdk::AdError& error);
    void RunClose();
    void OnScreen(bool shown);

    std::weak_ptr<AdReportQueue> reports_;
    uint64_t load_ = 0;  // the load whose answer counts; an older answer is dropped
    LoadRetry retry_;
    RoutineHandle retrying_;
    bool onScreen_ = false;
};
