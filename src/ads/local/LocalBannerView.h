#pragma once
// The local banner: a strip at the bottom of the screen that lives across scenes. It is a
// picture only (presses go through to the screen beneath), so it never steals a menu button.
#include <atomic>
#include <memory>
#include <string>

#include "ads/local/LocalAdNetwork.h"
#include "ads/sdk/BannerView.h"
#include "platform/Ref.h"

class Object;

class LocalBannerView final : public sdk::BannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(LocalAdNetwork& network, std::string adUnitId);

    void LoadAd(const sdk::AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    bool shown() const;  // frame loop only

private:
    void Build();

    LocalAdNetwork* network_;
    std::weak_ptr<bool> alive_;
    std::string adUnitId_;
    std::shared_ptr<LocalAdNetwork::Entry> entry_;  // loaded state, for Loaded()
    std::shared_ptr<std::atomic<bool>> destroyed_ = std::make_shared<std::atomic<bool>>(false);
    Ref<Object> strip_;
};
