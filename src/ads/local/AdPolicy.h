#pragma once
// AdPolicy: when the house network fills a full-screen advert, the policy that reputable ad
// networks and web game portals publish (settings: data/ads.json "policy"). Outside it the
// network answers "no fill"; the game keeps requesting where its rules say.
//   app-open:     none on a profile's first launch; after that at most one in appOpenHours
//                 (the first launch starts the count)
//   interstitial: none before the player's firstVictory-th victory (the game asks for one after
//                 each victory), none within gapSeconds of the last full-screen advert's close
//                 (a rewarded video counts), and never at the first request after a rewarded video
//   rewarded:     always: the player asked for it
// Between runs it keeps two profile keys: kLastAppOpenKey, the minute (since 1970) of the last
// app-open advert shown or of the first launch, and kVictoriesKey, the victories counted. With no
// profile it keeps them for the run alone. Frame loop only.
#include <cstdint>
#include <optional>
#include <string>

class KeyValueStore;

class AdPolicy {
public:
    static constexpr const char* kLastAppOpenKey = "AdLastAppOpen";
    static constexpr const char* kVictoriesKey = "AdVictories";

    struct Settings {
        bool appOpenOnFirstLaunch = false;
        double appOpenHours = 4;          // at most one app-open advert in this many hours
        double appOpenCloseSeconds = 2;   // its close button shows at most this long after it appears
        int firstVictory = 3;             // the first victory that may bring an interstitial
        double gapSeconds = 180;          // no interstitial this soon after a full-screen advert
        bool interstitialAfterRewarded = false;
        double stillSeconds = 0.5;        // fingers still this long before a full-screen advert shows
        double holdSeconds = 5;           // a held advert not shown by then is given up

        static Settings Open();  // every advert fills at once: for tools and tests of other things
    };

    AdPolicy() = default;
    AdPolicy(Settings settings, KeyValueStore* profile) : settings_(settings), profile_(profile) {}

    // A request to show format now: "" when it may show, else why not ("the first launch", ...).
    // An interstitial request counts a victory.
    std::string Ask(const std::string& format);
    void Shown(const std::string& format);   // a full-screen advert is on screen
    void Closed(const std::string& format);  // and gone
    const Settings& settings() const { return settings_; }

private:
    std::string AskAppOpen(int64_t minute);
    std::string AskInterstitial(double now);
    std::optional<int32_t> LastAppOpen() const;
    void SetLastAppOpen(int64_t minute);
    int32_t Victories() const;
    void SetVictories(int32_t victories);

    Settings settings_;
    KeyValueStore* profile_ = nullptr;
    std::optional<int32_t> lastAppOpen_;  // for a run without a profile
    int32_t victories_ = 0;
    std::optional<double> lastClose_;     // clock seconds when the last full-screen advert closed
    bool rewardedLast_ = false;           // the last full-screen advert was a rewarded video
};
