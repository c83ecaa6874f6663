// data/ads.json: the shipped file parses; every fault is an error naming its JSON path, and a
// hostile file (nested a hundred thousand deep, endless strings) is an error, not a crash.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/AdSettings.h"
#include "platform/Log.h"

namespace {

TEST(AdSettings, TheShippedFileParses) {
    std::ifstream in(std::string(KICLASH_SOURCE_DIR) + "/data/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto s = AdSettings::Parse(text.str(), &error);
    // ASSERT ends the test here, because the lines below dereference s.
    ASSERT_TRUE(s) << error;
    EXPECT_TRUE(s->isTest);
    EXPECT_EQ(s->rewarded.android, "ki-clash/android/rewarded");
    // Home, shop, hero and level by SceneNumber; the splash scene (0) and the battle (5) carry no
    // banner.
    EXPECT_EQ(s->bannerScenes, (std::vector<int>{1, 2, 3, 4}));
    // The house network's policy, as the reputable networks publish theirs.
    const AdPolicy::Settings& p = s->policy;
    EXPECT_FALSE(p.appOpenOnFirstLaunch);
    EXPECT_EQ(p.appOpenHours, 4);
    EXPECT_EQ(p.appOpenCloseSeconds, 2);
    EXPECT_EQ(p.firstVictory, 3);
    EXPECT_EQ(p.gapSeconds, 180);
    EXPECT_FALSE(p.interstitialAfterRewarded);
    // 0.5 has an exact binary form, so plain equality holds.
    EXPECT_EQ(p.stillSeconds, 0.5);
}

// Fault pinned: a damaged file gave nlohmann's bare exception text, naming no place in it.
TEST(AdSettings, EachFaultNamesItsJsonPath) {
    struct Case {
        const char* text;
        const char* error;  // the start of the error
    };
    // Far over the 200 characters an id may have, so this case also shows through the length check
    // below that the error does not carry the whole id. The text is a named variable because its
    // case keeps only a pointer into it.
    const std::string longId(5000, 'u');
    const std::string longIdText = R"({"isTest": true, "banner": {"ios": ")" + longId + R"("}})";
    // Each text holds one fault, and the path must lead to it: in [1, 9] the first scene passes,
    // so the error names index 1. The huge scene number is 2^64 - 1, which would read as -1 in a
    // signed 64-bit integer. For the repeated key, column 18 is the opening quote of the second
    // "isTest".
    const Case cases[] = {
        {"[]", "$: expected an object, found []"},
        {R"({})", "$.isTest: expected true or false, found nothing"},
        {R"({"isTest": 1})", "$.isTest: expected true or false, found 1"},
        {R"({"isTest": true, "rewarded": 5})", "$.rewarded: expected an object of ad unit ids, found 5"},
        {R"({"isTest": true, "rewarded": {"test": 5}})", "$.rewarded.test: expected a string, found 5"},
        {R"({"isTest": true, "appOpen": {"android": null}})", "$.appOpen.android: expected a string, found null"},
        {longIdText.c_str(), "$.banner.ios: expected an ad unit id of at most 200 characters"},
        {R"({"isTest": true, "bannerScenes": "all"})", "$.bannerScenes: expected an array of at most 16 scene numbers"},
        {R"({"isTest": true, "bannerScenes": [1, 9]})", "$.bannerScenes[1]: expected a scene number from 0 to 5, found 9"},
        {R"({"isTest": true, "bannerScenes": [1, -1]})", "$.bannerScenes[1]: expected a scene number from 0 to 5, found -1"},
        {R"({"isTest": true, "bannerScenes": [18446744073709551615]})", "$.bannerScenes[0]: expected a scene number"},
        {R"({"isTest": tru)", "not valid JSON: "},
        {R"({"isTest": true, "isTest": false})", "$.isTest: expected each key once in an object, found \"isTest\" again (line 1, column 18)"},
        {R"({"isTest": true, "policy": []})", "$.policy: expected an object, found []"},
        {R"({"isTest": true, "policy": {"appOpen": {"hoursBetween": -1}}})",
         "$.policy.appOpen.hoursBetween: expected a number of at least 0 and at most 8760, found -1"},
        {R"({"isTest": true, "policy": {"interstitial": {"firstVictory": 0}}})",
         "$.policy.interstitial.firstVictory: expected an integer of at least 1 and at most 1000000, found 0"},
        {R"({"isTest": true, "policy": {"fullScreen": {"stillFingersSeconds": "half"}}})",
         "$.policy.fullScreen.stillFingersSeconds: expected a number of at least 0 and at most 60, found \"half\""},
        {R"({"isTest": true, "policy": {"interstitial": {"rightAfterRewarded": 1}}})",
         "$.policy.interstitial.rightAfterRewarded: expected true or false, found 1"},
    };
    for (const Case& c : cases) {
        // Prints the input beside a failure, which otherwise would not tell which case it came
        // from.
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(AdSettings::Parse(c.text, &error));
        // rfind from position 0 can match only at the very start, so this is a prefix test; a miss
        // gives npos.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_LT(error.size(), 400u) << "an error quotes at most about 200 characters";
    }
}

TEST(AdSettings, AHostileFileIsAnErrorNamingThePlace) {
    // The first bracket after "x" stands in column 23, so the 64th stands in column 86. The outer
    // object already counts as one level, which makes that bracket the 65th and the first over the
    // limit.
    const std::string deep = "{\"isTest\": true, \"x\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(AdSettings::Parse(deep, &error));
    std::string inner;
    // The first array is $.x itself, so the 64th lies 63 elements further in.
    for (int i = 0; i < 63; ++i) inner += "[0]";
    EXPECT_EQ(error, "$.x" + inner + ": expected arrays and objects nested at most 64 deep (line 1, column 86)");
    // The string never closes, and the error must not quote its 300000 characters.
    const std::string unterminated = "{\"isTest\": \"" + std::string(300000, 's');
    EXPECT_FALSE(AdSettings::Parse(unterminated, &error));
    EXPECT_LT(error.size(), 400u) << error.substr(0, 400);

    // The app's load names the file too and keeps the test units.
    const std::string file = testing::TempDir() + "/ads-bad.json";
    // The temporary stream closes at the end of this statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << R"({"isTest": true, "rewarded": {"test": 5}})";
    // Emptied first, so that the message found below can only come from this Load.
    Log::Clear();
    AdSettings s = AdSettings::Load(file);
    EXPECT_TRUE(Log::Contains(file + ": $.rewarded.test: expected a string, found 5"));
    // The faulty entry is the one compared: the 5 is dropped and the default unit stands in its
    // place.
    EXPECT_EQ(s.rewarded.test, AdSettings::Defaults().rewarded.test);
}

}  // namespace
