/*
 * Stands in for an ad SDK inside the game: it answers loads after a set latency and puts one house
 * ad at a time on a full-screen overlay. A load posts a job to the worker, which hands back an ad
 * with a shared Entry; showing that ad leads to Present, which asks the policy, creates the
 * overlay and wires its hooks. The hooks update the policy and the showing state on the frame
 * loop, then post the ad's events to the worker. A mutex guards the entry list, because loads on
 * the worker add to it while the frame loop reads it.
 */
#include "ads/local/LocalAdNetwork.h"
// Sections: settings and automation, the SDK's loads, presenting a full-screen ad.
#include <algorithm>
#include <string>

#include "ads/local/LocalAdOverlay.h"
#include "ads/local/LocalAppOpenAd.h"
#include "ads/local/LocalBannerView.h"
#include "ads/local/LocalInterstitialAd.h"
#include "ads/local/LocalRewardedAd.h"
#include "platform/Engine.h"
#include "platform/Strings.h"

namespace {
constexpr const char* kDomain = "local.ads";
constexpr const char* kAdapter = "LocalAdNetwork";
constexpr int kHeroFigures = 7;
}  // namespace

LocalAdNetwork::~LocalAdNetwork() {
    worker_.Stop();  // no report runs while the network comes apart
    // Ads may outlive the network and hold only a plain pointer to it; once this token is gone
    // they see it expired and leave the pointer alone.
    alive_.reset();
    if (LocalAdOverlay* overlay = showing_.get()) Destroy(overlay->gameObject);
}

// ---------------------------------------------------------------- settings and automation

LocalAdNetwork& LocalAdNetwork::Shared() {
    static LocalAdNetwork network;
    return network;
}

LocalAdNetwork* LocalAdNetwork::Active() { return dynamic_cast<LocalAdNetwork*>(sdk::MobileAds::Get()); }

// A bad name leaves the mode as it was and writes error, which must not be null.
bool LocalAdNetwork::SetMode(const std::string& mode, std::string* error) {
    auto parsed = ParseLocalAdMode(mode);
    if (!parsed) {
        *error = "unknown ad mode \"" + mode + "\": use fill, nofill or failopen";
        return false;
    }
    SetMode(*parsed);
    return true;
}

std::optional<std::string> LocalAdNetwork::Showing() {
    LocalAdNetwork* network = Active();
    if (!network || !network->AnyShowing() || network->showing_.get()->held()) return std::nullopt;
    return network->showingFormat_;
}

std::optional<std::string> LocalAdNetwork::Held() {
    LocalAdNetwork* network = Active();
    if (!network || !network->AnyShowing() || !network->showing_.get()->held()) return std::nullopt;
    return network->showingFormat_;
}

// Lists each format once, in the order of its first ready entry: two interstitials and a banner
// give interstitial, banner. Entries are held weakly, so an ad dropped without Destroy is swept
// out here.
std::vector<std::string> LocalAdNetwork::Loaded() {
    std::vector<std::string> formats;
    LocalAdNetwork* network = Active();
    if (!network) return formats;
    std::lock_guard lock(network->mutex_);
    std::erase_if(network->entries_, [](const std::weak_ptr<Entry>& e) { return e.expired(); });
    for (const auto& weak : network->entries_) {
        auto entry = weak.lock();
        if (!entry || !entry->ready) continue;
        if (std::find(formats.begin(), formats.end(), entry->format) == formats.end()) formats.push_back(entry->format);
    }
    return formats;
}

bool LocalAdNetwork::Close() {
    LocalAdNetwork* network = Active();
    LocalAdOverlay* overlay = network ? network->showing_.get() : nullptr;
    // Closing a rewarded ad during its countdown gives no reward, since countdownDone has not run.
    if (!overlay || overlay->held()) return false;
    overlay->Close();
    return true;
}

void LocalAdNetwork::Flush() {
    if (LocalAdNetwork* network = Active()) network->worker_.WaitIdle();
}

std::string LocalAdNetwork::NextResponseId() {
    std::lock_guard lock(mutex_);
    return "local-" + std::to_string(nextId_++);
}

// An entry starts out ready, so a caller still loading must clear the flag, as the banner does.
// mutex_ is not recursive and must not be held here.
std::shared_ptr<LocalAdNetwork::Entry> LocalAdNetwork::NewEntry(const std::string& format) {
    auto entry = std::make_shared<Entry>();
    entry->format = format;
    std::lock_guard lock(mutex_);
    entries_.push_back(entry);
    return entry;
}

// ---------------------------------------------------------------- the SDK's loads

void LocalAdNetwork::Initialize(std::function<void(const sdk::InitializationStatus&)> onComplete) {
    worker_.Post([onComplete = std::move(onComplete)] { onComplete(sdk::InitializationStatus{}); }, latency_);
}

template <class Ad, class Impl>
void LocalAdNetwork::Load(const std::string& adUnitId, const char* format, sdk::LoadCallback<Ad> onLoaded) {
    worker_.Post(
        [this, adUnitId, format, onLoaded = std::move(onLoaded)] {
            if (adUnitId.empty()) return onLoaded(nullptr, sdk::AdError(1, kDomain, "Invalid ad unit id."));
            // Read when the job runs, so a mode switched during the latency still applies. Under
            // nofill an empty id gives code 1, not 3, as it is tested first.
            if (mode_ == LocalAdMode::NoFill) return onLoaded(nullptr, sdk::AdError(3, kDomain, "No fill."));
            sdk::ResponseInfo info{NextResponseId(), kAdapter, adUnitId};
            onLoaded(std::make_shared<Impl>(*this, NewEntry(format), std::move(info)), std::nullopt);
        },
        latency_);
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId, const sdk::AdRequest&,
                                      sdk::LoadCallback<sdk::InterstitialAd> onLoaded) {
    // The format text is kept in the entry and compared later to pick art, countdown and wording,
    // so it must match those comparisons exactly.
    Load<sdk::InterstitialAd, LocalInterstitialAd>(adUnitId, "interstitial", std::move(onLoaded));
}

void LocalAdNetwork::LoadRewarded(const std::string& adUnitId, const sdk::AdRequest&,
                                  sdk::LoadCallback<sdk::RewardedAd> onLoaded) {
    Load<sdk::RewardedAd, LocalRewardedAd>(adUnitId, "rewarded", std::move(onLoaded));
}

void LocalAdNetwork::LoadAppOpen(const std::string& adUnitId, const sdk::AdRequest&,
                                 sdk::LoadCallback<sdk::AppOpenAd> onLoaded) {
    Load<sdk::AppOpenAd, LocalAppOpenAd>(adUnitId, "app_open", std::move(onLoaded));
}

std::shared_ptr<sdk::BannerView> LocalAdNetwork::CreateBanner(const std::string& adUnitId) {
    return std::make_shared<LocalBannerView>(*this, adUnitId);
}

// ---------------------------------------------------------------- presenting a full-screen ad

bool LocalAdNetwork::AnyShowing() const { return showing_.get() != nullptr; }

namespace {
LocalAdOverlay::HouseAd HouseAdFor(const std::string& format, int turn, const std::string& offer) {
    // Turn 6 gives hero_6_figure and turn 7 starts again at hero_0_figure.
    std::string figure = "hero_" + std::to_string(turn % kHeroFigures) + "_figure";
    if (format == "rewarded") {
        if (offer.empty()) return {"splash_bg", figure, "Watch to the end for your reward!", "Reward earned!", "PLAY NOW"};
        return {"splash_bg", figure, "Watch to the end for " + offer + "!", "You earned " + offer + "!", "PLAY NOW"};
    }
    if (format == "app_open") return {"home_bg", figure, "Welcome back, fighter!", "", "PLAY NOW"};
    return {"home_bg", figure, "New heroes are waiting in the roster!", "", "SEE HEROES"};
}

sdk::AdError NoFill(const std::string& why) { return sdk::AdError(3, kDomain, "No fill: " + why + "."); }
}  // namespace

void LocalAdNetwork::Present(std::shared_ptr<sdk::FullScreenAd> ad, std::shared_ptr<std::atomic<bool>> destroyed,
                             const std::string& format, std::function<void(const sdk::Reward&)> earned,
                             const std::string& offer) {
    // Each report runs on the worker; a destroyed ad reports nothing more.
    auto report = [this, ad, destroyed](std::function<void(sdk::FullScreenAd&)> fire) {
        // The job holds the ad, so it lives until its reports are made. The flag is read when the
        // job runs, which also drops events posted before Destroy.
        worker_.Post([ad, destroyed, fire = std::move(fire)] {
            if (!*destroyed) fire(*ad);
        });
    };
    auto failed = [report](sdk::AdError error) {
        report([error](sdk::FullScreenAd& a) {
            if (a.OnAdFullScreenContentFailed) a.OnAdFullScreenContentFailed(error);
        });
    };
    if (mode_ == LocalAdMode::FailOpen || !Engine::Exists())
        return failed(sdk::AdError(2, kDomain, "The ad failed to open full screen content."));
    // Ask gives the reason for a refusal, or an empty string to allow the show. The caller has
    // already cleared the ad's ready flag, so a refused ad is used up.
    if (std::string why = policy_.Ask(format); !why.empty()) return failed(NoFill(why));

    LocalAdOverlay::Hooks hooks;
    hooks.shown = [this, report, format] {
        // Told when the overlay appears, so a held ad that gives up never counts as shown.
        policy_.Shown(format);
        report([](sdk::FullScreenAd& a) {
            if (a.OnAdFullScreenContentOpened) a.OnAdFullScreenContentOpened();
            if (a.OnAdImpressionRecorded) a.OnAdImpressionRecorded();
            if (a.OnAdPaid) a.OnAdPaid(sdk::AdValue{1200, "USD"});
        });
    };
    if (earned) {
        // The reward skips the destroyed check: once the countdown is over, destroying the ad no
        // longer takes it back.
        hooks.countdownDone = [this, earned = std::move(earned)] {
            worker_.Post([earned] { earned(sdk::Reward{"coins", 10}); });
        };
    }
    hooks.clicked = [report] {
        report([](sdk::FullScreenAd& a) {
            if (a.OnAdClicked) a.OnAdClicked();
        });
    };
    hooks.closed = [this, report, format] {
        // Cleared before the report goes out, so a handler that shows the next ad does not find
        // this one still showing.
        showing_.reset();
        showingDestroyed_.reset();
        policy_.Closed(format);
        report([](sdk::FullScreenAd& a) {
            if (a.OnAdFullScreenContentClosed) a.OnAdFullScreenContentClosed();
        });
    };
    hooks.gaveUp = [this, failed] {
        showing_.reset();
        showingDestroyed_.reset();
        failed(NoFill("the player kept playing"));
    };
    LocalAdOverlay::Timing timing;
    // An app-open ad takes the shorter wait: a countdown of 5 with appOpenCloseSeconds of 3 gives
    // 3.
    timing.countdown = format == "app_open" ? std::min<double>(countdown_, policy_.settings().appOpenCloseSeconds) : countdown_.load();
    timing.stillSeconds = policy_.settings().stillSeconds;
    timing.holdSeconds = policy_.settings().holdSeconds;
    showingFormat_ = format;
    showingDestroyed_ = destroyed;
    showing_ = Ref<LocalAdOverlay>(LocalAdOverlay::Create(format, HouseAdFor(format, houseAd_++, offer), timing, std::move(hooks)));
    showing_.get()->ShowIfStill();  // at once when no finger is busy: registered first, as it reports
}

// A destroyed ad's overlay goes with it (a wrapper that stopped waiting for its close).
void LocalAdNetwork::Destroyed(const std::shared_ptr<std::atomic<bool>>& destroyed) {
    LocalAdOverlay* overlay = showing_.get();
    // The flag pointer identifies the ad: destroying one that waits unshown leaves another ad's
    // overlay alone.
    if (!overlay || showingDestroyed_ != destroyed) return;
    // Taken before the overlay goes. Dismiss empties the hooks, so the closed hook will not tell
    // the policy; a held ad was never reported as shown and needs no Closed.
    const bool wasShown = !overlay->held();
    showing_.reset();
    showingDestroyed_.reset();
    overlay->Dismiss();
    if (wasShown) policy_.Closed(showingFormat_);
}

std::string LocalAdNetwork::Text(const std::string& key, std::initializer_list<std::string> values) {
    return texts_ ? texts_->Format(key, values) : key;
}
