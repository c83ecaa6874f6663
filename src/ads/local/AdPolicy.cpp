#include "ads/local/AdPolicy.h"

#include "ads/local/AdHistory.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
// A run without a profile: the run is its first launch, its victories the first.
class RunHistory : public AdHistory {
public:
    std::optional<DateTime> LastAppOpen() const override { return last_; }
    void SetLastAppOpen(const DateTime& at) override { last_ = at; }
    int32_t Victories() const override { return victories_; }
    void SetVictories(int32_t victories) override { victories_ = victories; }

private:
    std::optional<DateTime> last_;
    int32_t victories_ = 0;
};
}  // namespace

AdPolicy::AdPolicy(Settings settings, std::shared_ptr<AdHistory> history)
    : settings_(settings), history_(history ? std::move(history) : std::make_shared<RunHistory>()) {}

AdPolicy::Settings AdPolicy::Settings::Open() {
    Settings s;
    s.appOpenOnFirstLaunch = true;
    s.appOpenHours = 0;
    s.appOpenCloseSeconds = 1e9;
    s.firstVictory = 1;
    s.gapSeconds = 0;
    s.interstitialAfterRewarded = true;
    s.stillSeconds = 0;
    return s;
}

// ---------------------------------------------------------------- requests

std::string AdPolicy::Ask(const std::string& format) {
    if (!history_) history_ = std::make_shared<RunHistory>();
    const DateTime now = Clock::Now();
    if (format == "app_open") return AskAppOpen(now);
    if (format == "interstitial") return AskInterstitial(now);
    return {};  // a rewarded video is never held back
}

std::string AdPolicy::AskAppOpen(const DateTime& now) {
    const std::optional<DateTime> last = history_->LastAppOpen();
    if (!last && !settings_.appOpenOnFirstLaunch) {
        history_->SetLastAppOpen(now);  // the first launch: the hours are counted from here
        return "the profile's first launch";
    }
    // A clock set back counts as no time gone by: the advert waits for the clock to come round.
    if (last && double(now.Seconds() - last->Seconds()) < settings_.appOpenHours * 3600)
        return "an app-open advert within the last " + std::to_string(int(std::ceil(settings_.appOpenHours))) + " hours";
    return {};
}

std::string AdPolicy::AskInterstitial(const DateTime& now) {
    const int32_t counted = history_->Victories();
    const int32_t victories = counted < INT32_MAX ? std::max(counted, 0) + 1 : INT32_MAX;
    history_->SetVictories(victories);
    const bool afterRewarded = rewardedLast_;
    rewardedLast_ = false;  // only the first request after the video is "right after" it
    if (victories < settings_.firstVictory) return "victory " + std::to_string(victories) + " is too early";
    if (afterRewarded && !settings_.interstitialAfterRewarded) return "right after a rewarded video";
    if (lastClose_ && double(now.Seconds() - *lastClose_) < settings_.gapSeconds)
        return "a full-screen advert closed less than " + std::to_string(int(settings_.gapSeconds)) + " seconds ago";
    return {};
}

void AdPolicy::Shown(const std::string& format) {
    if (format == "app_open" && history_) history_->SetLastAppOpen(Clock::Now());
}

void AdPolicy::Closed(const std::string& format) {
    lastClose_ = Clock::Now().Seconds();
    rewardedLast_ = format == "rewarded";
}
