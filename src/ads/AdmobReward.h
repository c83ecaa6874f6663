#pragma once
// AdmobReward: holds one rewarded ad, loads it, shows it and owes its completion from the
// moment it is shown, paid 0.5 s of real time after the close. While a video is on screen or
// its completion is owed, a new request is refused through its own fail action. Networks do
// drop reports: a shown video that has reported nothing for kSilentSeconds counts as closed.
#include <memory>
#include <string>

#include "ads/AdAction.h"
#include "ads/LoadRetry.h"
#include "ads/sdk/RewardedAd.h"
#include "platform/Component.h"

class AdReportQueue;
namespace sdk {
struct AdError;
}

class AdmobReward : public Component {
public:
    static constexpr float kRewardDelay = 0.5f;     // real seconds between the close and the completion
    static constexpr float kSilentSeconds = 120.0f;  // real seconds of no report from a shown video

    bool isTest = false;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string _adUnitIdIOS;
    AdAction complete;
    AdAction fail;
    std::shared_ptr<sdk::RewardedAd> rewardedAd;
    bool isReceivedReward = false;
    std::string Ad_Unit;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void LoadRewardedAd();
    bool CheckAdsAvailable() const;
    void ShowRewardedAd(AdAction _complete, AdAction _fail, const std::string& _place, const std::string& _pays = {});
    void DelayReward();

private:
    void OnLoaded(uint64_t load, std::shared_ptr<sdk::RewardedAd> ad, const sdk::AdError* error);
    void RegisterEventHandlers(sdk::RewardedAd& ad);
    void OnClosed();
    void Ended();
    void OnFailedToOpen(const sdk::AdError& error);
    void Heard();   // the shown video reported something
    void Silent();  // it has not for kSilentSeconds
    void OnScreen(bool shown);
    static void Run(const AdAction& action);

    bool owed_ = false;  // closed, its completion not yet run
    std::weak_ptr<AdReportQueue> reports_;
    uint64_t load_ = 0;  // the load whose answer counts; an older answer is dropped
    LoadRetry retry_;
    RoutineHandle retrying_;
    RoutineHandle silence_;  // runs out kSilentSeconds after the shown video's last report
    bool onScreen_ = false;
};
