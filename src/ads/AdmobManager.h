#pragma once
// AdmobManager: the ad facade every screen calls through AdmobManager::instance (registered
// on its first frame). It lives across scenes on its own object; ads::CreateAdService
// (ads/AdService.h) builds it.
//
//   ShowReward(complete, fail, placement, pays): exactly one of
//       fail at once inside the call (no rewarded ad ready), fail when the ad fails to open,
//       complete once, 0.5 s of real time after the player closes the ad.
//   ShowInter(placement, action): action when the interstitial closes or fails to open,
//       or at once inside the call when none is ready.
//   HideBanner(): removes the banner.
// Either action may be empty. Every action runs on the frame loop. While a full-screen ad is on
// screen the game is silent.
#include <memory>
#include <string>

#include "ads/AdAction.h"
#include "platform/Component.h"

class AdmobOpenApp;
class AdmobBanner;
class AdmobInter;
class AdmobReward;
class AdReportQueue;
class Object;
namespace sdk {
class MobileAds;
}

class AdmobManager : public Component {
public:
    static constexpr float kAppOpenDelay = 3.0f;  // game seconds after the network is ready

    static inline AdmobManager* instance = nullptr;
    AdmobOpenApp* openApp = nullptr;
    AdmobBanner* banner = nullptr;
    AdmobInter* inter = nullptr;
    AdmobReward* reward = nullptr;

    // pays says what the game gives for the video ("300 coins"), for the video to say it.
    void ShowReward(AdAction complete, AdAction fail, const std::string& placement, const std::string& pays = {});
    void ShowInter(const std::string& placement, AdAction _action = {});
    // The same request with the action first, for callers written that way round.
    void ShowInter(AdAction _action, const std::string& placement) { ShowInter(placement, std::move(_action)); }
    void HideBanner();
    void DelayShowAppOpen();

    AdmobManager();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A part's full-screen ad came on screen (true) or went (false), as the network reported it.
    static void FullScreen(const Object& part, bool onScreen);

    // Where the network's reports for this object's ad parts are handed to the frame loop.
    const std::shared_ptr<AdReportQueue>& reports() const { return reports_; }
    static std::shared_ptr<AdReportQueue> ReportsFor(const Object& part);
    // The installed SDK; the local ad network when none was installed.
    static sdk::MobileAds& Sdk();

private:
    AdAction ResettingBackFromAd(AdAction action);

    std::shared_ptr<AdReportQueue> reports_;
    int onScreen_ = 0;  // full-screen ads on screen
};
