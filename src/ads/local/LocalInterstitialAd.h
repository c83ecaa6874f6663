/*
 * Shows an interstitial through the shared Present, with nullptr because no reward is reported.
 */
#pragma once
#include "ads/local/LocalFullScreenAd.h"
#include "ads/sdk/InterstitialAd.h"

class LocalInterstitialAd final : public LocalFullScreenAd<sdk::InterstitialAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show() override { Present(nullptr); }
};
