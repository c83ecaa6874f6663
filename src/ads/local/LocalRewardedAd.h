/*
 * Show hands Present the caller's reward callback along with offer as it stands at that moment.
 */
#pragma once
#include "ads/local/LocalFullScreenAd.h"
#include "ads/sdk/RewardedAd.h"

class LocalRewardedAd final : public LocalFullScreenAd<sdk::RewardedAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show(std::function<void(const sdk::Reward&)> userEarnedReward) override {
        Present(std::move(userEarnedReward), offer);
    }
};
