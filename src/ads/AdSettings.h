#pragma once
// The ad service's settings, read from data/ads.json: the test switch, per format the test unit
// and the game's own unit ids, the scenes that show the banner, and the house network's policy
// (ads/local/AdPolicy.h). A missing or damaged file logs an error and leaves the test units and
// the shipped policy in use, so a build without its settings never requests a real ad unit.
//
// File form (every member but isTest may be left out):
//   { "isTest": true,
//     "interstitial": { "test": "...", "android": "...", "ios": "..." }, "rewarded": {...},
//     "banner": {...}, "appOpen": {...}, "bannerScenes": [1, 2, 3, 4],
//     "policy": { "appOpen": { "onFirstLaunch": false, "hoursBetween": 4, "closeButtonSeconds": 2 },
//                 "interstitial": { "firstVictory": 3, "secondsAfterFullScreen": 180, "rightAfterRewarded": false },
//                 "fullScreen": { "stillFingersSeconds": 0.5, "giveUpSeconds": 5 } } }
#include <optional>
#include <string>
#include <vector>

#include "ads/local/AdPolicy.h"

struct AdUnitIds {
    std::string test;
    std::string android;
    std::string ios;
};

struct AdSettings {
    bool isTest = true;
    AdUnitIds interstitial, rewarded, banner, appOpen;
    std::vector<int> bannerScenes;  // scene numbers that show the banner (the menu screens)
    AdPolicy::Settings policy;

    static AdSettings Defaults();  // the local network's test units, test switch on
    static std::optional<AdSettings> Parse(const std::string& json, std::string* error);
    static AdSettings Load(const std::string& path);  // Defaults() with a logged error on failure
};
