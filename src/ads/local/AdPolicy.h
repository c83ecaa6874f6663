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
// What it must remember of a profile between runs (when the last app-open advert showed, or
// the first launch was; the victories counted) it keeps in an AdHistory the profile supplies;
// with none it keeps them for the run alone. Frame loop only.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class AdHistory;
struct DateTime;

class AdPolicy {
public:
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
    AdPolicy(Settings settings, std::shared_ptr<AdHistory> history);

    // A request to show format now: "" when it may show, else why not ("the first launch", ...).
    // An interstitial request counts a victory.
    std::string Ask(const std::string& format);
    void Shown(const std::string& format);   // a full-screen advert is on screen
    void Closed(const std::string& format);  // and gone
    const Settings& settings() const { return settings_; }

private:
    std::string AskAppOpen(const DateTime& now);
    std::string AskInterstitial(const DateTime& now);

    Settings settings_;
    std::shared_ptr<AdHistory> history_;
    std::optional<int64_t> lastClose_;  // clock seconds when the last full-screen advert closed
    bool rewardedLast_ = false;           // the last full-screen advert was a rewarded video
};
