#pragma once
// A banner strip for one ad unit. Load, Show, Hide and Destroy are called from the frame loop;
// the load reports may come on the network's thread.
#include <functional>

#include "ads/sdk/AdError.h"
#include "ads/sdk/AdRequest.h"

namespace sdk {

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
};

}  // namespace sdk
