#pragma once
// The local ad network: house ads drawn from the game's own art, served with a short load
// latency; every report (load results, the six ad events, initialisation) is made from the
// network's worker thread, as a real SDK may do.
//
// For the app:
//   LocalAdNetwork::SetMode("nofill", &error)   the --ads flag: fill | nofill | failopen
//   LocalAdNetwork::SetLatency(0)               load latency in wall-clock seconds (0.25 default)
//   LocalAdNetwork::SetCountdown(seconds)       real seconds before a shown ad's close button
// For the automation driver (frame loop only; "no local network" when another SDK is in use):
//   LocalAdNetwork::Showing()   the full-screen format on screen: "interstitial" | "rewarded" | "app_open"
//   LocalAdNetwork::Held()      the full-screen format held back until the player's fingers are still
//   LocalAdNetwork::Loaded()    the formats with an ad ready to show (banner included)
//   LocalAdNetwork::Close()     closes the shown ad as its close button would
//   LocalAdNetwork::Flush()     waits until the worker has made every report posted so far (latency included)
//
// Test units: kTestInterstitial, kTestRewarded, kTestBanner, kTestAppOpen. Any non-empty unit id
// is served; an empty one fails to load as an invalid request.
// A shown full-screen ad is an overlay canvas ("AdOverlay") above the whole game, living across
// scenes, with a call to action ("AdCallToAction"), a countdown ("AdCountdown") and then a close
// button ("AdClose"). UsePolicy gives the network its policy (ads/local/AdPolicy.h): a show
// outside it fails to open with "No fill", as would a load at a real network.
#include <atomic>
#include <memory>
#include <mutex>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "ads/local/AdPolicy.h"
#include "ads/local/LocalAdMode.h"
#include "ads/local/LocalWorker.h"
#include "ads/sdk/MobileAds.h"
#include "platform/Ref.h"

class LocalAdOverlay;

class Strings;

class LocalAdNetwork : public sdk::MobileAds {
public:
    static constexpr const char* kTestInterstitial = "local-test/interstitial";
    static constexpr const char* kTestRewarded = "local-test/rewarded";
    static constexpr const char* kTestBanner = "local-test/banner";
    static constexpr const char* kTestAppOpen = "local-test/app-open";

    // The loaded-state of one ad, shared with the ad itself.
    struct Entry {
        std::string format;
        std::atomic<bool> ready{true};  // loaded and neither shown nor destroyed
    };

    LocalAdNetwork() = default;
    ~LocalAdNetwork() override;

    // The network the game uses when no other is installed; lives until the process ends.
    static LocalAdNetwork& Shared();
    static LocalAdNetwork* Active();  // the installed network, if it is a local one

    // --- settings (any thread) ---
    static void SetMode(LocalAdMode mode) { mode_ = mode; }
    static bool SetMode(const std::string& mode, std::string* error);
    static LocalAdMode Mode() { return mode_; }
    static void SetLatency(double seconds) { latency_ = seconds; }
    // The table its overlay and banner read their words from (the game's); none: each word's key.
    static void UseTexts(const Strings* texts) { texts_ = texts; }
    static std::string Text(const std::string& key, std::initializer_list<std::string> values = {});
    static void SetCountdown(double seconds) { countdown_ = seconds; }
    static double Countdown() { return countdown_; }

    // --- automation (frame loop) ---
    static std::optional<std::string> Showing();
    static std::optional<std::string> Held();
    static std::vector<std::string> Loaded();
    static bool Close();
    static void Flush();

    // --- the SDK ---
    void Initialize(std::function<void(const sdk::InitializationStatus&)> onComplete) override;
    void LoadInterstitial(const std::string& adUnitId, const sdk::AdRequest& request,
                          sdk::LoadCallback<sdk::InterstitialAd> onLoaded) override;
    void LoadRewarded(const std::string& adUnitId, const sdk::AdRequest& request,
                      sdk::LoadCallback<sdk::RewardedAd> onLoaded) override;
    void LoadAppOpen(const std::string& adUnitId, const sdk::AdRequest& request,
                     sdk::LoadCallback<sdk::AppOpenAd> onLoaded) override;
    std::shared_ptr<sdk::BannerView> CreateBanner(const std::string& adUnitId) override;

    // --- the policy (frame loop): history keeps what it needs of the profile; none keeps it a run ---
    void UsePolicy(const AdPolicy::Settings& settings, std::shared_ptr<AdHistory> history) {
        policy_ = AdPolicy(settings, std::move(history));
    }

    // --- for this network's ads (frame loop) ---
    bool AnyShowing() const;
    // Shows the overlay for ad (or fails to open in failopen mode, or outside the policy).
    // earned and offer are for rewarded ads.
    void Present(std::shared_ptr<sdk::FullScreenAd> ad, std::shared_ptr<std::atomic<bool>> destroyed,
                 const std::string& format, std::function<void(const sdk::Reward&)> earned, const std::string& offer);
    void Destroyed(const std::shared_ptr<std::atomic<bool>>& destroyed);  // an ad was; its overlay goes
    void Post(std::function<void()> job, double delaySeconds = 0) { worker_.Post(std::move(job), delaySeconds); }
    double Latency() const { return latency_; }
    std::string NextResponseId();
    std::shared_ptr<Entry> NewEntry(const std::string& format);  // counted by Loaded() while ready
    std::weak_ptr<bool> AliveToken() const { return alive_; }


private:
    template <class Ad, class Impl>
    void Load(const std::string& adUnitId, const char* format, sdk::LoadCallback<Ad> onLoaded);

    static inline std::atomic<LocalAdMode> mode_{LocalAdMode::Fill};
    static inline std::atomic<double> latency_{0.25};
    static inline const Strings* texts_ = nullptr;  // read on the frame loop only
    static inline std::atomic<double> countdown_{5.0};

    mutable std::mutex mutex_;                   // guards entries_ and nextId_
    std::vector<std::weak_ptr<Entry>> entries_;
    uint64_t nextId_ = 1;
    Ref<LocalAdOverlay> showing_;                // frame loop only, held or on screen
    std::string showingFormat_;                  // frame loop only
    std::shared_ptr<std::atomic<bool>> showingDestroyed_;  // frame loop only: the shown ad's flag
    AdPolicy policy_{AdPolicy::Settings::Open(), nullptr};  // frame loop only
    int houseAd_ = 0;                            // frame loop only: which art the next ad shows
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // read by ads on the frame loop
    LocalWorker worker_;                         // last: stops first, before the state it reads
};
