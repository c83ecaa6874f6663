#pragma once
// The ad service's settings, read from data/ads.json: the test switch, and per format the test
// unit and the game's own unit ids. A missing or damaged file logs an error and leaves the test
// units in use, so a build without its settings never requests a real ad unit.
#include <optional>
#include <string>
#include <vector>

struct AdUnitIds {
    std::string test;
    std::string android;
    std::string ios;
};

struct AdSettings {
    bool isTest = true;
    AdUnitIds interstitial, rewarded, banner, appOpen;
    std::vector<int> bannerScenes;  // scene numbers that show the banner (the menu screens)

    static AdSettings Defaults();  // the local network's test units, test switch on
    static std::optional<AdSettings> Parse(const std::string& json, std::string* error);
    static AdSettings Load(const std::string& path);  // Defaults() with a logged error on failure
};
