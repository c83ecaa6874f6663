/*
 * Turns JSON text into ad settings by starting from the defaults and overwriting what the text
 * supplies. The section readers share one JsonReader, which holds the failure message, and each
 * returns false to stop the chain at the first problem. Parse then asks the reader whether all
 * went well and gives back either complete settings or none, so half-read values don't escape.
 * Load puts a file in front of this and falls back to the defaults with a logged error.
 */
#include "ads/AdSettings.h"

#include <fstream>
#include <sstream>

#include "ads/local/LocalAdNetwork.h"
#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace {
using Json = nlohmann::json;

constexpr size_t kMaxUnitId = 200;
constexpr double kMaxHours = 24 * 365;
constexpr double kMaxSeconds = 24 * 3600;

// An optional member: absent keeps what out holds.
bool Has(const Json& obj, const char* key) { return obj.contains(key); }

// A format that is absent keeps its defaults whole. One that is present is read id by id:
// {"android": "a"} leaves the test id as it was, sets android to "a" and empties ios.
bool ReadUnits(JsonReader& r, const Json& root, const char* format, AdUnitIds& out) {
    if (!Has(root, format)) return true;
    const std::string path = JsonReader::Member("$", format);
    const Json& ids = root[format];
    if (!ids.is_object()) return r.Fail(path, "an object of ad unit ids" + JsonReader::Found(ids));
    for (auto [key, field] : {std::pair{"test", &out.test}, std::pair{"android", &out.android}, std::pair{"ios", &out.ios}}) {
        if (!Has(ids, key)) {
            if (field != &out.test) field->clear();  // the test unit stays the network's own
            continue;
        }
        const Json& id = ids[key];
        if (!id.is_string()) return r.Fail(JsonReader::Member(path, key), "a string" + JsonReader::Found(id));
        // The length is measured through a reference, before the string is copied. A size of 200
        // passes and 201 is refused.
        if (id.get_ref<const std::string&>().size() > kMaxUnitId)
            return r.Fail(JsonReader::Member(path, key), "an ad unit id of at most 200 characters" + JsonReader::Found(id));
        *field = id.get<std::string>();
    }
    return true;
}

bool ReadScenes(JsonReader& r, const Json& root, std::vector<int>& out) {
    if (!Has(root, "bannerScenes")) return true;
    const Json& list = root["bannerScenes"];
    // The size is checked before any element is read, so an oversized list costs no further work.
    if (!list.is_array() || list.size() > 16)
        return r.Fail("$.bannerScenes", "an array of at most 16 scene numbers" + JsonReader::Found(list));
    // The list replaces the default scenes instead of adding to them, so an empty array means no
    // scene shows the banner. Order and duplicates are kept.
    out.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& s = list[i];
        // Unsigned values are compared in their own type, so a huge one is refused without first
        // being converted to signed. A number stored as floating point, such as 2.0, passes
        // neither branch.
        const bool scene = s.is_number_unsigned() ? s.get<uint64_t>() <= 5 : s.is_number_integer() && s.get<int64_t>() >= 0 && s.get<int64_t>() <= 5;
        if (!scene) return r.Fail(JsonReader::Index("$.bannerScenes", i), "a scene number from 0 to 5" + JsonReader::Found(s));
        out.push_back(int(s.get<int64_t>()));
    }
    return true;
}

// The policy's optional members, each checked where it stands.
struct PolicyReader {
    JsonReader& r;
    // An absent section succeeds with a null pointer, which Seconds and Flag take as nothing to
    // read. A present one must be an object. The pointer refers into the policy JSON, so it is
    // good only while that lives.
    bool Section(const Json& policy, const char* name, const Json*& out) {
        out = nullptr;
        if (!Has(policy, name)) return true;
        out = &policy[name];
        return r.IsObject(*out, JsonReader::Member("$.policy", name));
    }
    bool Seconds(const Json* section, const char* name, const char* key, double max, double& out) {
        if (!section || !Has(*section, key)) return true;
        return r.Number(*section, JsonReader::Member("$.policy", name), key, 0, max, out);
    }
    bool Flag(const Json* section, const char* name, const char* key, bool& out) {
        if (!section || !Has(*section, key)) return true;
        return r.Bool(*section, JsonReader::Member("$.policy", name), key, out);
    }
};

bool ReadPolicy(JsonReader& r, const Json& root, AdPolicy::Settings& out) {
    if (!Has(root, "policy")) return true;
    const Json& policy = root["policy"];
    if (!r.IsObject(policy, "$.policy")) return false;
    PolicyReader p{r};
    const Json *appOpen = nullptr, *inter = nullptr, *full = nullptr;
    // The shape of all three sections is checked before any value in them is read.
    if (!p.Section(policy, "appOpen", appOpen) || !p.Section(policy, "interstitial", inter) ||
        !p.Section(policy, "fullScreen", full))
        return false;
    if (!p.Flag(appOpen, "appOpen", "onFirstLaunch", out.appOpenOnFirstLaunch) ||
        !p.Seconds(appOpen, "appOpen", "hoursBetween", kMaxHours, out.appOpenHours) ||
        !p.Seconds(appOpen, "appOpen", "closeButtonSeconds", kMaxSeconds, out.appOpenCloseSeconds))
        return false;
    // There is no PolicyReader helper for integers, so the null and presence checks that Seconds
    // and Flag make are written out here.
    if (inter && Has(*inter, "firstVictory") &&
        !r.Int(*inter, "$.policy.interstitial", "firstVictory", 1, 1'000'000, out.firstVictory))
        return false;
    return p.Seconds(inter, "interstitial", "secondsAfterFullScreen", kMaxSeconds, out.gapSeconds) &&
           p.Flag(inter, "interstitial", "rightAfterRewarded", out.interstitialAfterRewarded) &&
           p.Seconds(full, "fullScreen", "stillFingersSeconds", 60, out.stillSeconds) &&
           p.Seconds(full, "fullScreen", "giveUpSeconds", kMaxSeconds, out.holdSeconds);
}
}  // namespace

// Fills in only the test units and scenes. The android and ios ids stay empty, and isTest and the
// policy keep their member initialisers.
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
    JsonReader r;
    Json root;
    AdSettings s = Defaults();
    // isTest is read with no presence check in front of it, unlike the optional members. The
    // result of the inner chain is dropped because the reader remembers a failure.
    if (r.Parse(text, root) && r.IsObject(root, "$") && r.Bool(root, "$", "isTest", s.isTest)) {
        (void)(ReadUnits(r, root, "interstitial", s.interstitial) && ReadUnits(r, root, "rewarded", s.rewarded) &&
               ReadUnits(r, root, "banner", s.banner) && ReadUnits(r, root, "appOpen", s.appOpen) &&
               ReadScenes(r, root, s.bannerScenes) && ReadPolicy(r, root, s.policy));
    }
    // The error string is written only on failure, and the pointer must then be valid.
    if (!r.ok()) {
        *error = r.error();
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
