#pragma once
// The mobile ads SDK as the game uses it: initialise, then load ads by unit id. Each load answers
// once, with an ad or with an error (never both), possibly on the network's own thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/sdk/AdError.h"
#include "ads/sdk/AdRequest.h"
#include "ads/sdk/AppOpenAd.h"
#include "ads/sdk/BannerView.h"
#include "ads/sdk/InterstitialAd.h"
#include "ads/sdk/RewardedAd.h"

namespace sdk {

struct InitializationStatus {
    bool ready = true;
};

template <class Ad>
using LoadCallback = std::function<void(std::shared_ptr<Ad> ad, std::optional<AdError> error)>;

class MobileAds {
public:
    virtual ~MobileAds() = default;
    virtual void Initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
    virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                  LoadCallback<InterstitialAd> onLoaded) = 0;
    virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                              LoadCallback<RewardedAd> onLoaded) = 0;
    virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                             LoadCallback<AppOpenAd> onLoaded) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& adUnitId) = 0;

    // The network the game talks to (not owned). Set once at start-up, before the ad service.
    static void Use(MobileAds* network) { current_ = network; }
    static MobileAds* Get() { return current_; }

private:
    static inline MobileAds* current_ = nullptr;
};

}  // namespace sdk
