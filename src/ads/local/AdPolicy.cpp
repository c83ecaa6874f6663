#include "ads/local/AdPolicy.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

#include "platform/Clock.h"
#include "platform/KeyValueStore.h"

namespace {
// The clock's local time as seconds since 1970, read as if it were UTC: only differences count.
double ClockSeconds() {
    const DateTime d = Clock::Now();
    std::tm t{};
    t.tm_year = d.year - 1900;
    t.tm_mon = d.month - 1;
    t.tm_mday = d.day;
    t.tm_hour = d.hour;
    t.tm_min = d.minute;
    t.tm_sec = d.second;
    return double(timegm(&t));
}
}  // namespace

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

// ---------------------------------------------------------------- what the profile keeps

std::optional<int32_t> AdPolicy::LastAppOpen() const {
    if (!profile_) return lastAppOpen_;
    if (!profile_->HasKey(kLastAppOpenKey)) return std::nullopt;
    return profile_->GetInt(kLastAppOpenKey);
}

void AdPolicy::SetLastAppOpen(int64_t minute) {
    const auto value = int32_t(std::clamp<int64_t>(minute, 0, INT32_MAX));
    if (profile_) profile_->SetInt(kLastAppOpenKey, value);
    else lastAppOpen_ = value;
}

int32_t AdPolicy::Victories() const { return profile_ ? profile_->GetInt(kVictoriesKey) : victories_; }

void AdPolicy::SetVictories(int32_t victories) {
    if (profile_) profile_->SetInt(kVictoriesKey, victories);
    else victories_ = victories;
}

// ---------------------------------------------------------------- requests

std::string AdPolicy::Ask(const std::string& format) {
    const double now = ClockSeconds();
    if (format == "app_open") return AskAppOpen(int64_t(std::floor(now / 60)));
    if (format == "interstitial") return AskInterstitial(now);
    return {};  // a rewarded video is never held back
}

std::string AdPolicy::AskAppOpen(int64_t minute) {
    const std::optional<int32_t> last = LastAppOpen();
    if (!last && !settings_.appOpenOnFirstLaunch) {
        SetLastAppOpen(minute);  // the first launch: the hours are counted from here
        return "the profile's first launch";
    }
    // A clock set back counts as no time gone by: the advert waits for the clock to come round.
    if (last && double(minute - *last) < settings_.appOpenHours * 60)
        return "an app-open advert within the last " + std::to_string(int(std::ceil(settings_.appOpenHours))) + " hours";
    return {};
}

std::string AdPolicy::AskInterstitial(double now) {
    const int32_t victories = Victories() < INT32_MAX ? Victories() + 1 : INT32_MAX;
    SetVictories(victories);
    const bool afterRewarded = rewardedLast_;
    rewardedLast_ = false;  // only the first request after the video is "right after" it
    if (victories < settings_.firstVictory) return "victory " + std::to_string(victories) + " is too early";
    if (afterRewarded && !settings_.interstitialAfterRewarded) return "right after a rewarded video";
    if (lastClose_ && now - *lastClose_ < settings_.gapSeconds)
        return "a full-screen advert closed less than " + std::to_string(int(settings_.gapSeconds)) + " seconds ago";
    return {};
}

void AdPolicy::Shown(const std::string& format) {
    if (format == "app_open") SetLastAppOpen(int64_t(std::floor(ClockSeconds() / 60)));
}

void AdPolicy::Closed(const std::string& format) {
    lastClose_ = ClockSeconds();
    rewardedLast_ = format == "rewarded";
}
