#pragma once
#include <functional>
#include <string>

#include "ads/sdk/FullScreenAd.h"
#include "ads/sdk/Reward.h"

namespace sdk {

class RewardedAd : public FullScreenAd {
public:
    // What the game pays for watching ("300 coins"), set before Show; a network that draws
    // its own words on the video (the house network does) says it.
    std::string offer;

    // userEarnedReward may be called on the network's thread.
    virtual void Show(std::function<void(const Reward&)> userEarnedReward) = 0;
};

}  // namespace sdk
