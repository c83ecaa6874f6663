#pragma once
#include <functional>

#include "ads/sdk/FullScreenAd.h"
#include "ads/sdk/Reward.h"

namespace sdk {

class RewardedAd : public FullScreenAd {
public:
    // userEarnedReward may be called on the network's thread.
    virtual void Show(std::function<void(const Reward&)> userEarnedReward) = 0;
};

}  // namespace sdk
