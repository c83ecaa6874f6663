#include "ads/AdSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "ads/local/LocalAdNetwork.h"
#include "platform/JsonLimits.h"
#include "platform/Log.h"

constexpr size_t kMaxUnitId = 200;

namespace {
using Json = nlohmann::json;

// The first fault, as "<JSON path>: expected <what>, found <quote>".
struct Reader {
    std::string error;
    bool Fail(const std::string& path, const std::string& expected, const Json* found) {
        if (error.empty()) error = path + ": expected " + expected + ", found " + (found ? JsonLimits::Quote(*found) : "nothing");
        return false;
    }
    // An optional string member; absent keeps out.
    bool String(const Json& obj, const std::string& path, const char* key, std::string& out) {
        auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_string()) return Fail(path + "." + key, "a string", &*it);
        out = it->get<std::string>();
        if (out.size() > kMaxUnitId) return Fail(path + "." + key, "an ad unit id of at most 200 characters", &*it);
        return true;
    }
    bool Units(const Json& root, const char* format, AdUnitIds& out) {
        auto it = root.find(format);
        if (it == root.end()) return true;
        const std::string path = std::string("$.") + format;
        if (!it->is_object()) return Fail(path, "an object of ad unit ids", &*it);
        AdUnitIds ids{out.test, {}, {}};
        if (!String(*it, path, "test", ids.test) || !String(*it, path, "android", ids.android) ||
            !String(*it, path, "ios", ids.ios))
            return false;
        out = ids;
        return true;
    }
    bool Scenes(const Json& root, std::vector<int>& out) {
        auto it = root.find("bannerScenes");
        if (it == root.end()) return true;
        if (!it->is_array() || it->size() > 16) return Fail("$.bannerScenes", "an array of at most 16 scene numbers", &*it);
        out.clear();
        for (size_t i = 0; i < it->size(); ++i) {
            const Json& s = (*it)[i];
            if (!s.is_number_integer() || s.get<int64_t>() < 0 || s.get<int64_t>() > 5 || (s.is_number_unsigned() && s.get<uint64_t>() > 5))
                return Fail("$.bannerScenes[" + std::to_string(i) + "]", "a scene number from 0 to 5", &s);
            out.push_back(int(s.get<int64_t>()));
        }
        return true;
    }
};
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
    if (std::string where = JsonLimits::TooDeep(text); !where.empty()) {
        *error = where + ": expected arrays and objects nested at most " + std::to_string(JsonLimits::kMaxDepth) + " deep";
        return std::nullopt;
    }
    Json root;
    if (std::string why = JsonLimits::Parse(text, root); !why.empty()) {
        *error = "not valid JSON: " + JsonLimits::Cap(why);
        return std::nullopt;
    }
    Reader r;
    AdSettings s = Defaults();
    if (!root.is_object()) {
        r.Fail("$", "an object", &root);
    } else if (auto it = root.find("isTest"); it == root.end() || !it->is_boolean()) {
        r.Fail("$.isTest", "true or false", it == root.end() ? nullptr : &*it);
    } else {
        s.isTest = it->get<bool>();
        (void)(r.Units(root, "interstitial", s.interstitial) && r.Units(root, "rewarded", s.rewarded) &&
            r.Units(root, "banner", s.banner) && r.Units(root, "appOpen", s.appOpen) && r.Scenes(root, s.bannerScenes));
    }
    if (!r.error.empty()) {
        *error = r.error;
        return std::nullopt;
    }
    return s;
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
