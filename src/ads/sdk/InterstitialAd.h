/*
 * Adds an argument-free Show to what full-screen ads share.
 */
#pragma once
#include "ads/sdk/FullScreenAd.h"

namespace sdk {

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

}  // namespace sdk
