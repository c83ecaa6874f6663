/*
 * Plays the ad network for the tests. Each load request is stored as a Load with its callback, and
 * Fill or Fail later runs the newest callback of a format, with an ad or an error. The ads are
 * plain flags and counters that a test reads, and it raises their events by calling the handlers
 * they inherit from the SDK types.
 */
#pragma once
// A scripted stand-in for the mobile ads SDK: it records every load and answers only when a
// test says so, from whichever thread the test calls it on.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/sdk/MobileAds.h"

namespace fake {

template <class Base>
struct Ad : Base {
    bool canShow = true;
    bool destroyed = false;
    int shows = 0;
    // A destroyed ad refuses to show, as does one that a test has switched off through canShow.
    bool CanShowAd() const override { return canShow && !destroyed; }
    void Destroy() override { destroyed = true; }
    sdk::ResponseInfo GetResponseInfo() const override { return {"fake-7", "FakeAdapter", "fake-unit"}; }
};

struct Interstitial : Ad<sdk::InterstitialAd> {
    void Show() override { ++shows; }
};

struct Rewarded : Ad<sdk::RewardedAd> {
    // Empty until Show has run, so a test can raise the earned report only for an ad that was
    // shown.
    std::function<void(const sdk::Reward&)> earned;
    void Show(std::function<void(const sdk::Reward&)> userEarnedReward) override {
        ++shows;
        earned = std::move(userEarnedReward);
    }
};

struct AppOpen : Ad<sdk::AppOpenAd> {
    void Show() override { ++shows; }
};

struct Banner : sdk::BannerView {
    int loads = 0;
    bool shown = false, destroyed = false;
    void LoadAd(const sdk::AdRequest&) override { ++loads; }
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override { destroyed = true; shown = false; }
};

struct Load {
    std::string format, unit;
    std::vector<std::string> keywords;
    // Takes the general ad type so that loads of all formats fit in one list; Record converts it
    // back to the type the caller asked for.
    std::function<void(std::shared_ptr<sdk::FullScreenAd>, std::optional<sdk::AdError>)> answer;
};

class Sdk : public sdk::MobileAds {
public:
    std::vector<Load> loads;
    std::vector<std::shared_ptr<Banner>> banners;
    std::function<void(const sdk::InitializationStatus&)> initialised;

    void Initialize(std::function<void(const sdk::InitializationStatus&)> onComplete) override {
        // Only stored: initialisation completes when a test calls it.
        initialised = std::move(onComplete);
    }
    void LoadInterstitial(const std::string& unit, const sdk::AdRequest& r, sdk::LoadCallback<sdk::InterstitialAd> cb) override {
        Record<sdk::InterstitialAd>("interstitial", unit, r, std::move(cb));
    }
    void LoadRewarded(const std::string& unit, const sdk::AdRequest& r, sdk::LoadCallback<sdk::RewardedAd> cb) override {
        Record<sdk::RewardedAd>("rewarded", unit, r, std::move(cb));
    }
    void LoadAppOpen(const std::string& unit, const sdk::AdRequest& r, sdk::LoadCallback<sdk::AppOpenAd> cb) override {
        Record<sdk::AppOpenAd>("app_open", unit, r, std::move(cb));
    }
    std::shared_ptr<sdk::BannerView> CreateBanner(const std::string&) override {
        banners.push_back(std::make_shared<Banner>());
        return banners.back();
    }

    int Count(const std::string& format) const {
        int n = 0;
        for (const auto& l : loads) n += l.format == format;
        return n;
    }
    // Searches from the back, so a retry hides the load it replaces. The reference is good only
    // until the next load is recorded, so copy the entry to keep it longer.
    const Load& Latest(const std::string& format) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->format == format) return *it;
        throw std::logic_error("no " + format + " load");
    }
    // Answers the newest load of the ad's format with the ad.
    template <class T>
    std::shared_ptr<T> Fill(const std::string& format) {
        // The ad goes both to the service and to the test, so the test can still inspect it after
        // the service has let go.
        auto ad = std::make_shared<T>();
        Latest(format).answer(ad, std::nullopt);
        return ad;
    }
    void Fail(const std::string& format, sdk::AdError error = sdk::AdError(2, "fake", "Network error.")) {
        Latest(format).answer(nullptr, error);
    }

private:
    template <class T>
    void Record(const char* format, const std::string& unit, const sdk::AdRequest& r, sdk::LoadCallback<T> cb) {
        // The cast matches the ad to the format's type. A null ad, as Fail sends, stays null, and
        // an ad of another format also arrives as null.
        loads.push_back(Load{format, unit, r.keywords(),
                             [cb](std::shared_ptr<sdk::FullScreenAd> ad, std::optional<sdk::AdError> e) {
                                 cb(std::dynamic_pointer_cast<T>(ad), e);
                             }});
    }
};

}  // namespace fake
