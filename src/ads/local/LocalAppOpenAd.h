/*
 * Shows an app-open ad through the shared base, with no reward callback.
 */
#pragma once
#include "ads/local/LocalFullScreenAd.h"
#include "ads/sdk/AppOpenAd.h"

class LocalAppOpenAd final : public LocalFullScreenAd<sdk::AppOpenAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show() override { Present(nullptr); }
};
