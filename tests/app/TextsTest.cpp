// Words outside the code. The table itself (reading it, filling its values, the pseudo-locale);
// every key the code asks for is in the shipped table; and no text a player would read is left
// as a literal in the scene builders and the scripts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "content/battle/KeyList.h"
#include "platform/Strings.h"

namespace {
namespace fs = std::filesystem;

const std::string kSource = KICLASH_SOURCE_DIR;

Strings Shipped() {
    Strings s;
    std::string error;
    EXPECT_TRUE(s.Load(kSource + "/data/strings/en.json", &error)) << error;
    return s;
}

// --- the table ---

TEST(TextTable, NestedKeysJoinWithDotsAndValuesFillTheirPlaces) {
    Strings s;
    std::string error;
    ASSERT_TRUE(s.LoadText(R"({"home": {"play": "PLAY", "day": "DAY {0} of {1}"}, "ok": "OK"})", "t", &error)) << error;
    EXPECT_EQ(s("home.play"), "PLAY");
    EXPECT_EQ(s("ok"), "OK");
    EXPECT_EQ(s.Format("home.day", {"3", "7"}), "DAY 3 of 7");
    EXPECT_EQ(s.Format("home.day", {"3"}), "DAY 3 of ");  // a value not given leaves its place empty
    EXPECT_EQ(Strings::Fill("{x} {12} {}", {"a"}), "{x}  {}");  // {x} and {} are no places: kept as written
    EXPECT_EQ(s("home.nothing"), "<home.nothing>");  // shows, and is remembered
    ASSERT_EQ(s.missing().size(), 1u);
    EXPECT_EQ(s.missing()[0], "home.nothing");
}

TEST(TextTable, ABadTableIsRefusedWholeNamingWhatWasWrong) {
    struct Case {
        const char* json;
        const char* says;
    } cases[] = {
        {R"(["PLAY"])", "expected an object"},
        {R"({"home": {"play": 3}})", "$.home.play"},
        {R"({"home play": "PLAY"})", "a key of letters"},
        {R"({"home": "PLAY", "home": "SHOP"})", "home"},
        {R"({"a": )", "t"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Strings s;
        std::string error;
        ASSERT_TRUE(s.LoadText(R"({"kept": "KEPT"})", "t", &error));
        EXPECT_FALSE(s.LoadText(c.json, "t", &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(s("kept"), "KEPT");  // the table it had stands
    }
    Strings s;
    std::string error;
    const std::string huge = R"({"a": ")" + std::string(Strings::kMaxText + 1, 'x') + "\"}";
    EXPECT_FALSE(s.LoadText(huge, "t", &error));
    EXPECT_FALSE(s.Load(kSource + "/data/strings/none.json", &error));
    EXPECT_NE(error.find("none.json"), std::string::npos);
}

// The pseudo-locale lengthens by 40%, accents the letters, brackets the text and keeps the
// places of values whole; the values themselves are never changed.
TEST(TextTable, ThePseudoLocaleIsLongerAccentedAndBracketedButKeepsValues) {
    auto length = [](const std::string& s) {
        size_t n = 0;
        for (unsigned char c : s) n += (c & 0xC0) != 0x80;
        return n;
    };
    for (const std::string text : {"PLAY", "Leave Ki Clash now?", "Lv. {0}", "OK"}) {
        SCOPED_TRACE(text);
        const std::string p = Strings::Pseudo(text);
        EXPECT_EQ(p.front(), '[');
        EXPECT_EQ(p.back(), ']');
        EXPECT_GE(double(length(p)), double(length(text)) * 1.4 - 0.01);
        EXPECT_NE(p, "[" + text + "]");  // accents, or at least a longer tail
    }
    EXPECT_NE(Strings::Pseudo("PLAY").find("\xC3\x85"), std::string::npos);  // Å for A
    EXPECT_EQ(Strings::Pseudo("x"), "[x]");  // one letter: its brackets are its 40%
    Strings s;
    std::string error;
    ASSERT_TRUE(s.LoadText(R"({"level": "Lv. {0}"})", "t", &error));
    s.SetLocale(Strings::Locale::Pseudo);
    const std::string shown = s.Format("level", {"Kaito 12"});
    EXPECT_NE(shown.find("Kaito 12"), std::string::npos) << shown;
    EXPECT_EQ(s.Data("Kaito"), Strings::Pseudo("Kaito"));
}

// --- the shipped table and the code ---

std::vector<fs::path> Sources(const std::vector<std::string>& folders) {
    std::vector<fs::path> out;
    for (const std::string& folder : folders)
        for (const auto& entry : fs::recursive_directory_iterator(kSource + "/" + folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".cpp" || entry.path().extension() == ".h"))
                out.push_back(entry.path());
    return out;
}

std::string Read(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a line says once its // comment is cut off (a // inside a string is kept).
std::string Code(const std::string& line) {
    bool quoted = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '\\' && quoted) {
            ++i;
            continue;
        }
        if (line[i] == '"') quoted = !quoted;
        if (!quoted && line[i] == '/' && line[i + 1] == '/') return line.substr(0, i);
    }
    return line;
}

TEST(TextTable, EveryKeyTheCodeAsksForIsInTheShippedTable) {
    const Strings table = Shipped();
    EXPECT_GT(table.size(), 100u);
    // T("..."), texts("..."), Text("..."), Format("...", ...), Text("...") of the ad network.
    static const std::regex asked(R"re(\b(?:T|texts|words|Text|Format)\(\s*"([a-z0-9_]+(?:\.[a-z0-9_]+)+)")re");
    int found = 0;
    for (const fs::path& file : Sources({"src"})) {
        const std::string text = Read(file);
        for (std::sregex_iterator it(text.begin(), text.end(), asked), end; it != end; ++it, ++found)
            EXPECT_TRUE(table.Has((*it)[1].str())) << file.string() << " asks for \"" << (*it)[1] << "\", which the table lacks";
    }
    EXPECT_GT(found, 100);
    for (const char* id : content::kBattleKeys)
        for (const char* part : {"keys", "does"}) EXPECT_TRUE(table.Has(std::string("keys.") + id + "." + part)) << id;
    for (int i = 0; i < 15; ++i) EXPECT_TRUE(table.Has("loading.tips." + std::to_string(i)));
}

// A literal reads like a player's text when it holds two words, a word in capitals, or ends
// a sentence. Keys ("home.play"), object and sprite names ("PlayButton", "button_gold") do not.
bool ReadsLikeText(const std::string& s) {
    static const std::regex words(R"([A-Za-z] +[A-Za-z])"), capitals(R"([^a-z]*[A-Z]{2,}[^a-z]*)"),
        sentence(R"([A-Za-z][!?]$|[a-z]\.$)"), key(R"([a-z0-9_.]+)");
    if (std::regex_match(s, key)) return false;
    return std::regex_search(s, words) || std::regex_match(s, capitals) || std::regex_search(s, sentence);
}

TEST(TextTable, NoTextThePlayerReadsIsLeftInTheSceneBuildersAndScripts) {
    // What reads like text but is none: a collision tag, an object's name, an advert's placement.
    const std::set<std::string> names{"HP", "KI", "HP&KI", "Main Camera", "free btn"};
    // Files whose literals are no table's texts: the key table's documentation, the catalogues',
    // settings' and save files' fault messages (which quote what was wrong, in English only), the
    // music's step patterns, the ad network's answers to the game as an SDK gives them.
    const std::set<std::string> quiet{"src/profile/ProfileSchema.cpp",
                                      "src/profile/SaveFile.cpp",
                                      "src/profile/SaveFile.h",
                                      "src/content/common/HeroCatalogueLoader.cpp",
                                      "src/content/battle/boss/BossCatalogueLoader.cpp",
                                      "src/content/battle/boss/LevelCatalogueLoader.cpp",
                                      "src/content/battle/boss/BossSide.cpp",
                                      "src/content/battle/PickupCatalogue.cpp",
                                      "src/content/audio/MusicTracks.cpp",
                                      "src/content/audio/Pattern.cpp",
                                      "src/ads/AdSettings.cpp",
                                      "src/ads/local/AdPolicy.cpp",
                                      "src/ads/local/LocalAdNetwork.cpp",
                                      "src/ads/local/LocalBannerView.cpp",
                                      "src/ads/local/LocalFullScreenAd.h"};
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    int scanned = 0;
    for (const fs::path& file : Sources({"src/content", "src/menus", "src/battle", "src/profile", "src/ads"})) {
        const std::string relative = fs::relative(file, kSource).string();
        if (quiet.count(relative)) continue;
        std::ifstream in(file);
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            const std::string code = Code(line);
            // Includes, logs and assertions speak to the developer, not the player.
            if (code.find("#include") != std::string::npos || code.find("Log::") != std::string::npos ||
                code.find("assert(") != std::string::npos)
                continue;
            for (std::sregex_iterator it(code.begin(), code.end(), literal), end; it != end; ++it) {
                const std::string s = (*it)[1];
                ++scanned;
                if (ReadsLikeText(s) && !names.count(s))
                    ADD_FAILURE() << relative << ":" << n << ": \"" << s << "\" belongs in data/strings/en.json";
            }
        }
    }
    EXPECT_GT(scanned, 1000);
}

// The scan's own rule, on what it must and must not flag.
TEST(TextTable, TheScanTellsTextsFromNames) {
    for (const char* text : {"PLAY", "Leave Ki Clash now?", "Tip: win a level.", "  FREE", "VICTORY!", "x of y"})
        EXPECT_TRUE(ReadsLikeText(text)) << text;
    for (const char* name : {"PlayButton", "button_gold", "home.play", "CastSkill_0", "hero_", "Canvas/Load", "%", "OpenShop_"})
        EXPECT_FALSE(ReadsLikeText(name)) << name;
}

}  // namespace
