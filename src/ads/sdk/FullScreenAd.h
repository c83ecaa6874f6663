#pragma once
// What interstitial, rewarded and app-open ads share: the can-show query, destroy, response
// information and the six events.
//
// Threads: the network may raise every event on a thread of its own. Set the handlers before
// calling Show; Show, CanShowAd and Destroy are called from the frame loop.
#include <functional>

#include "ads/sdk/AdError.h"
#include "ads/sdk/AdValue.h"
#include "ads/sdk/ResponseInfo.h"

namespace sdk {

class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;
    virtual ResponseInfo GetResponseInfo() const = 0;

    std::function<void(const AdValue&)> OnAdPaid;
    std::function<void()> OnAdImpressionRecorded;
    std::function<void()> OnAdClicked;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
};

}  // namespace sdk
