/*
 * Lets an ad be shown once: Present takes its ready flag and hands the ad to the network, which
 * reports back through the worker. The flag in destroyed_ is shared with the network and the
 * queued jobs, so Destroy silences both, and the alive token is tested before the network pointer
 * is used.
 */
#pragma once
// What the local interstitial, rewarded and app-open ads share: the loaded state, destroy, and
// handing the show to the network.
#include <atomic>
#include <memory>

#include "ads/local/LocalAdNetwork.h"

template <class Base>
class LocalFullScreenAd : public Base, public std::enable_shared_from_this<LocalFullScreenAd<Base>> {
public:
    LocalFullScreenAd(LocalAdNetwork& network, std::shared_ptr<LocalAdNetwork::Entry> entry, sdk::ResponseInfo info)
        : network_(&network), alive_(network.AliveToken()), entry_(std::move(entry)), info_(std::move(info)) {}

    bool CanShowAd() const override { return entry_->ready && !alive_.expired() && !network_->AnyShowing(); }
    void Destroy() override {
        *destroyed_ = true;
        entry_->ready = false;
        if (!alive_.expired()) network_->Destroyed(destroyed_);
    }
    sdk::ResponseInfo GetResponseInfo() const override { return info_; }

protected:
    void Present(std::function<void(const sdk::Reward&)> earned, const std::string& offer = {}) {
        if (alive_.expired()) return;
        // Taken in one step, so a second show fails with code 1. The ad is used up even when
        // another ad is showing.
        bool wasReady = entry_->ready.exchange(false);
        // Throws std::bad_weak_ptr unless a shared_ptr owns the ad.
        std::shared_ptr<sdk::FullScreenAd> self = this->shared_from_this();
        if (!wasReady || network_->AnyShowing()) {
            network_->Post([self, d = destroyed_] {
                if (!*d && self->OnAdFullScreenContentFailed)
                    self->OnAdFullScreenContentFailed(sdk::AdError(1, "local.ads", "The ad cannot be shown now."));
            });
            return;
        }
        network_->Present(self, destroyed_, entry_->format, std::move(earned), offer);
    }

private:
    LocalAdNetwork* network_;
    std::weak_ptr<bool> alive_;
    std::shared_ptr<LocalAdNetwork::Entry> entry_;
    sdk::ResponseInfo info_;
    std::shared_ptr<std::atomic<bool>> destroyed_ = std::make_shared<std::atomic<bool>>(false);
};
