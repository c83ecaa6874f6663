#include "ads/AdSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/local/LocalAdNetwork.h"
#include "platform/Log.h"

namespace {
using Json = nlohmann::json;

AdUnitIds Units(const Json& root, const char* format, const AdUnitIds& fallback) {
    if (!root.contains(format)) return fallback;
    const Json& j = root.at(format);
    return AdUnitIds{j.value("test", fallback.test), j.value("android", std::string()), j.value("ios", std::string())};
}
}  // namespace

AdSettings AdSettings::Defaults() {
    AdSettings s;
    s.interstitial.test = LocalAdNetwork::kTestInterstitial;
    s.rewarded.test = LocalAdNetwork::kTestRewarded;
    s.banner.test = LocalAdNetwork::kTestBanner;
    s.appOpen.test = LocalAdNetwork::kTestAppOpen;
    s.bannerScenes = {1, 2, 3, 4};
    return s;
}

std::optional<AdSettings> AdSettings::Parse(const std::string& text, std::string* error) {
    try {
        Json root = Json::parse(text);
        AdSettings d = Defaults();
        AdSettings s;
        s.isTest = root.at("isTest").get<bool>();
        s.interstitial = Units(root, "interstitial", d.interstitial);
        s.rewarded = Units(root, "rewarded", d.rewarded);
        s.banner = Units(root, "banner", d.banner);
        s.appOpen = Units(root, "appOpen", d.appOpen);
        s.bannerScenes = root.value("bannerScenes", d.bannerScenes);
        return s;
    } catch (const Json::exception& e) {
        *error = e.what();
        return std::nullopt;
    }
}

AdSettings AdSettings::Load(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Error("ad settings: cannot read " + path + "; using the test ad units");
        return Defaults();
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto parsed = Parse(text.str(), &error);
    if (!parsed) {
        Log::Error("ad settings: " + path + ": " + error + "; using the test ad units");
        return Defaults();
    }
    return *parsed;
}
