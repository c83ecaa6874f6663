#pragma once
// AdHistory: what the house ad network's policy remembers of the player between runs, kept by
// whoever keeps the player's profile (ads/local/AdPolicy.h).
#include <cstdint>
#include <optional>

#include "platform/Clock.h"

class AdHistory {
public:
    virtual ~AdHistory() = default;
    virtual std::optional<DateTime> LastAppOpen() const = 0;  // none: the first launch is still to come
    virtual void SetLastAppOpen(const DateTime& at) = 0;      // an app-open advert shown, or the first launch
    virtual int32_t Victories() const = 0;                    // one interstitial request after each
    virtual void SetVictories(int32_t victories) = 0;
};
