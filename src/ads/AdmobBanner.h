#pragma once
// AdmobBanner: the banner strip, shown on the menu screens (settings: bannerScenes) once loaded,
// hidden elsewhere; DestroyAd removes it for the rest of the run.
#include <memory>
#include <string>
#include <vector>

#include "ads/LoadRetry.h"
#include "ads/sdk/BannerView.h"
#include "platform/Component.h"

class AdReportQueue;
namespace sdk {
struct AdError;
}

class AdmobBanner : public Component {
public:
    bool isTest = false;
    std::string _idtest;
    std::string _adUnitIdAndroid;
    std::string Ad_Unit;
    std::vector<int> scenes;  // scene numbers that show the banner
    std::shared_ptr<sdk::BannerView> bannerView;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void LoadAd();
    void DestroyAd();
    bool shown() const { return shown_; }

private:
    void OnLoadFailed(const sdk::AdError& error);
    bool WantedHere() const;

    std::weak_ptr<AdReportQueue> reports_;
    bool loaded_ = false;
    bool shown_ = false;
    bool removed_ = false;
    LoadRetry retry_;
    RoutineHandle retrying_;
};
