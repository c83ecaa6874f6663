// The boss and level catalogues: every content fault is one clear message naming the file, the
// JSON path and what was expected; the shipped catalogues load and rise in difficulty.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include <functional>
#include <regex>
#include <nlohmann/json.hpp>

#include "battle/Boss.h"
#include "battle/Battle.h"
#include "battle/BossController.h"
#include "content/battle/boss/BossCatalogueLoader.h"
#include "content/battle/boss/BossSide.h"
#include "content/battle/boss/LevelCatalogueLoader.h"
#include "content/common/TemplateLibrary.h"
#include "menus/ManagerLevel.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "platform/Object.h"
#include "platform/SpriteCatalog.h"

namespace {

using nlohmann::json;

// Checked at compile time, so a map that grows or shrinks without the catalogue's constant stops
// the build, not a test.
static_assert(content::kLevelsOnMap == ManagerLevel::kLevels, "the level catalogue covers every level of the map");

// The sound document that the boss faults spoil. Its shape sets the numbers in their messages: two
// records make 1 the highest idBoss, and record 0 has three skills so that the laser slot, index
// 2, can be spoiled and a fourth skill added.
json ValidBosses() {
    return json::parse(R"({
      "Boss": [ {"NameBoss": "a", "SpeedMove": 0.02, "TimeMove": 2, "TimeSkill": 2, "Skill": ["t_single", "t_single", "t_laser"]},
                {"NameBoss": "b", "SpeedMove": 0.02, "TimeMove": 2, "TimeSkill": 2, "Skill": ["t_single"]} ],
      "BossTemplates": [ {"name": "boss_a", "idBoss": 1, "sprite": "test_boss_sprite", "size": 300, "muzzle": [40, 130]} ]
    })");
}

// Two levels, the second with two waves, so that a fault can sit at an index other than 0. The
// styles are given both as names and as the number 0, and the IdBoss values 0 and 1 are the whole
// range when the loader is told of two templates.
json ValidLevels() {
    return json::parse(R"({ "BossLevel": [
      {"NumberWawe": [{"Wave": {"stypeboss": "None", "BossWave": [{"IdBoss": 0, "Power": 100, "HeardPoint": 50}]}}]},
      {"NumberWawe": [{"Wave": {"stypeboss": "All", "BossWave": [{"IdBoss": 1, "Power": 100, "HeardPoint": 50}]}},
                      {"Wave": {"stypeboss": 0, "BossWave": [{"IdBoss": 0, "Power": 100, "HeardPoint": 50}]}}]} ]})");
}

// The factories make bare objects without any script; the third argument is the script name that
// the loader's messages report as carried. t_hero exists only to be refused: it is a known
// template with the wrong script, a different fault from an unknown name.
struct CatalogueFixture : ::testing::Test {
    CatalogueFixture() {
        content::TemplateLibrary::Register("t_single", [] { return CreateObject("s"); }, "SkillSingleBoss");
        content::TemplateLibrary::Register("t_laser", [] { return CreateObject("l"); }, "SkillLaserBoss");
        content::TemplateLibrary::Register("t_hero", [] { return CreateObject("h"); }, "SkillSingleHero");
        SpriteCatalog::Add("test_boss_sprite");
    }
};

// spoil changes a fresh copy of a sound document in place. An empty message means that the
// document must still load, which is how the rows at a bound are written.
struct Fault {
    const char* what;
    std::function<void(json&)> spoil;
    std::string message;  // the whole text after the file name, but for the place
};

// A fault's text without the place it ends with, "(line L, column C)", which must be there;
// CataloguePlaces checks places themselves.
std::string WithoutPlace(const std::string& error) {
    // The pattern is anchored to the end, so only a closing place is cut off and one inside the
    // message would stay and fail the comparison. An empty error passes untouched, because a
    // successful load returns an empty string.
    static const std::regex place(R"( \(line \d+, column \d+\)$)");
    EXPECT_TRUE(error.empty() || std::regex_search(error, place)) << error;
    return std::regex_replace(error, place, "");
}

using BossCatalogueFaults = CatalogueFixture;

TEST_F(BossCatalogueFaults, EachFaultNamesFilePathAndExpectation) {
    // Each row breaks one thing, so the message can be compared whole. Bounds are tried from both
    // sides: TimeMove 0.05 loads and 0.049 does not. Long values are cut in the message: of the
    // 100000 letters of the endless name 197 are shown, and the three dots bring the text between
    // the quotes to 200.
    const Fault faults[] = {
        {"sound", [](json&) {}, ""},
        {"no records", [](json& d) { d["Boss"] = json::array(); }, "$.Boss: expected at least 1 boss records, found 0"},
        {"no skills", [](json& d) { d["Boss"][1]["Skill"] = json::array(); },
         "$.Boss[1].Skill: expected at least 1 skill template names, found 0"},
        {"four skills", [](json& d) { d["Boss"][0]["Skill"].push_back("t_laser"); },
         "$.Boss[0].Skill: expected one to three skill templates, found 4"},
        {"laser slot with a shot", [](json& d) { d["Boss"][0]["Skill"][2] = "t_single"; },
         "$.Boss[0].Skill[2]: expected the name of a template carrying SkillLaserBoss, found \"t_single\" carrying "
         "SkillSingleBoss"},
        {"hero shot", [](json& d) { d["Boss"][1]["Skill"][0] = "t_hero"; },
         "$.Boss[1].Skill[0]: expected the name of a template carrying SkillSingleBoss, found \"t_hero\" carrying "
         "SkillSingleHero"},
        {"unknown template", [](json& d) { d["Boss"][1]["Skill"][0] = "nope"; },
         "$.Boss[1].Skill[0]: expected the name of a template carrying SkillSingleBoss, found \"nope\", which is no "
         "template"},
        // A boss that cannot move stays at its entry point, off the screen: no speed is 0, nor
        // one that becomes 0 as a float.
        {"standing boss", [](json& d) { d["Boss"][0]["SpeedMove"] = 0; },
         "$.Boss[0].SpeedMove: expected a number of at least 0.001 and at most 10, found 0"},
        {"speed that is 0 as a float", [](json& d) { d["Boss"][1]["SpeedMove"] = 1e-300; },
         "$.Boss[1].SpeedMove: expected a number of at least 0.001 and at most 10, found 1e-300"},
        {"negative time", [](json& d) { d["Boss"][0]["TimeSkill"] = -1; },
         "$.Boss[0].TimeSkill: expected a number of at least 0.05 and at most 600, found -1"},
        {"idBoss past the catalogue", [](json& d) { d["BossTemplates"][0]["idBoss"] = 2; },
         "$.BossTemplates[0].idBoss: expected an integer of at least 0 and at most 1, found 2"},
        {"unknown sprite", [](json& d) { d["BossTemplates"][0]["sprite"] = "boss_99"; },
         "$.BossTemplates[0].sprite: expected a sprite name, found unknown sprite \"boss_99\""},
        {"no templates", [](json& d) { d.erase("BossTemplates"); },
         "$.BossTemplates: expected an array of boss templates, found nothing"},
        // The bound stated is the bound kept: 0.05 was refused as below [0.05, 600].
        {"TimeMove at its lower bound", [](json& d) { d["Boss"][0]["TimeMove"] = 0.05; }, ""},
        {"TimeMove just below it", [](json& d) { d["Boss"][0]["TimeMove"] = 0.049; },
         "$.Boss[0].TimeMove: expected a number of at least 0.05 and at most 600, found 0.049"},
        {"endless name", [](json& d) { d["Boss"][0]["NameBoss"] = std::string(100000, 'a'); },
         "$.Boss[0].NameBoss: expected a string of at most 64 characters, found \"" + std::string(197, 'a') + "...\""},
        {"nested time", [](json& d) { json v = 2; for (int i = 0; i < 50; ++i) v = json::array({v}); d["Boss"][0]["TimeMove"] = v; },
         "$.Boss[0].TimeMove: expected a number of at least 0.05 and at most 600, found an array of 1 element"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // The document is made anew for each row; otherwise the fault of an earlier row would
        // still be in it and could be reported first.
        json doc = ValidBosses();
        f.spoil(doc);
        content::BossCatalogue out;
        std::string error = content::LoadBossCatalogue(doc.dump(), "data/bosses.json", out);
        EXPECT_EQ(WithoutPlace(error), !f.message.empty() ? "data/bosses.json: " + f.message : "");
    }
}

// Fault pinned: a key given twice was taken silently, the second value winning.
TEST_F(BossCatalogueFaults, ARepeatedKeyIsRefusedWhereItStands) {
    // A json object cannot hold a key twice, so the repeat is spliced into the text. dump(2) ends
    // with a line break and a brace; cutting those two characters leaves the object open for one
    // more member.
    const std::string bosses = ValidBosses().dump(2);
    const std::string twice = bosses.substr(0, bosses.size() - 2) + ",\n  \"Boss\": []\n}";
    content::BossCatalogue out;
    // The text has one line more than it has line breaks, and its last line is the closing brace.
    // The repeated key stands one line above that, so its line number equals the number of breaks.
    // Its two spaces of indent put it at column 3.
    const int line = int(std::count(twice.begin(), twice.end(), '\n'));
    EXPECT_EQ(content::LoadBossCatalogue(twice, "data/bosses.json", out),
              "data/bosses.json: $.Boss: expected each key once in an object, found \"Boss\" again (line " +
                  std::to_string(line) + ", column 3)");
    InformationBossLevel levels;
    // The raw string keeps its line break and the eight spaces of the second line, and the
    // expected place counts them: the second HeardPoint opens its quote at column 55. Indenting
    // this line anew moves the column.
    const std::string entry = R"({"BossLevel": [{"NumberWawe": [{"Wave": {"stypeboss": "None", "BossWave": [
        {"IdBoss": 0, "Power": 100, "HeardPoint": 50, "HeardPoint": 1}]}}]}]})";
    EXPECT_EQ(content::LoadLevelCatalogue(entry, "data/levels.json", 1, 1, levels),
              "data/levels.json: $.BossLevel[0].NumberWawe[0].Wave.BossWave[0].HeardPoint: expected each key once in an "
              "object, found \"HeardPoint\" again (line 2, column 55)");
}

TEST_F(BossCatalogueFaults, SyntaxErrorIsAMessageNotACrash) {
    content::BossCatalogue out;
    std::string error = content::LoadBossCatalogue("{\"Boss\": [", "data/bosses.json", out);
    // rfind with position 0 tests for a prefix. Only the beginning and the place are checked,
    // since the words between are left to the parser. The text is 10 characters long, so column 11
    // is just past its end.
    EXPECT_EQ(error.rfind("data/bosses.json: not valid JSON: ", 0), 0u) << error;
    EXPECT_NE(error.find("(line 1, column 11)"), std::string::npos) << error;
}

// Fault pinned: a catalogue nested 100000 deep overflowed the stack while its error was written.
TEST_F(BossCatalogueFaults, DeepNestingIsAnErrorNamingThePlaceNotAStackOverflow) {
    const std::string deep = "{\"Boss\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    content::BossCatalogue bosses;
    std::string inner;
    // The root object is level 1 and the array under Boss is level 2, so the 64th bracket opens
    // level 65, the first one refused. Its path has 63 indices, because the first bracket is
    // $.Boss itself. Nine characters precede the brackets, which gives column 9 + 64 = 73.
    for (int i = 0; i < 63; ++i) inner += "[0]";
    EXPECT_EQ(content::LoadBossCatalogue(deep, "data/bosses.json", bosses),
              "data/bosses.json: $.Boss" + inner + ": expected arrays and objects nested at most 64 deep (line 1, column 73)");
    InformationBossLevel levels;
    const std::string text = "{\"BossLevel\": [" + std::string(100000, '{') + "\n";
    EXPECT_EQ(content::LoadLevelCatalogue(text, "data/levels.json", 2, 2, levels).rfind(
                  "data/levels.json: not valid JSON: ", 0), 0u)
        << "an object's key is a string: the parser stops at the second brace";
    // The same limit reached through objects. The text is never closed, yet the answer is the
    // depth message and not a syntax error, so the limit has to be applied while reading, before
    // the end of the text is met.
    const std::string objects = "{\"BossLevel\": [" + [] {
        std::string nest;
        for (int i = 0; i < 100000; ++i) nest += "{\"a\":";
        return nest;
    }();
    std::string keys;
    // The root and the BossLevel array are levels 1 and 2, so the 63rd nested object is level 65:
    // its path is [0] and 62 keys. The prefix has 15 characters and each object before it 5, so
    // its brace stands at 15 + 62 * 5 + 1 = 326.
    for (int i = 0; i < 62; ++i) keys += ".a";
    EXPECT_EQ(content::LoadLevelCatalogue(objects, "data/levels.json", 2, 2, levels),
              "data/levels.json: $.BossLevel[0]" + keys + ": expected arrays and objects nested at most 64 deep (line 1, column 326)");
    // Brackets inside a string are text and must not count as nesting. Only the absence of that
    // message is checked, as the document is not a valid catalogue either way.
    const std::string bracketsInAString = "{\"Boss\": \"" + std::string(100000, '[') + "\"}";
    EXPECT_EQ(content::LoadBossCatalogue(bracketsInAString, "data/bosses.json", bosses).find("nested"), std::string::npos);
}

// No fixture is needed: the level loader is given counts, not template names. Both counts are 2
// below, which yields "expected 2 levels" and an IdBoss of at most 1.
TEST(LevelCatalogueFaults, EachFaultNamesFilePathAndExpectation) {
    const Fault faults[] = {
        {"sound", [](json&) {}, ""},
        {"fewer levels than the map", [](json& d) { d["BossLevel"].erase(1); },
         "$.BossLevel: expected 2 levels, one for every level of the map, found 1"},
        {"level without waves", [](json& d) { d["BossLevel"][1]["NumberWawe"] = json::array(); },
         "$.BossLevel[1].NumberWawe: expected at least 1 waves, found 0"},
        {"wave without bosses", [](json& d) { d["BossLevel"][1]["NumberWawe"][1]["Wave"]["BossWave"] = json::array(); },
         "$.BossLevel[1].NumberWawe[1].Wave.BossWave: expected at least 1 boss entries, found 0"},
        {"IdBoss past the templates", [](json& d) { d["BossLevel"][0]["NumberWawe"][0]["Wave"]["BossWave"][0]["IdBoss"] = 2; },
         "$.BossLevel[0].NumberWawe[0].Wave.BossWave[0].IdBoss: expected an integer of at least 0 and at most 1, found 2"},
        {"no hit points", [](json& d) { d["BossLevel"][0]["NumberWawe"][0]["Wave"]["BossWave"][0]["HeardPoint"] = 0; },
         "$.BossLevel[0].NumberWawe[0].Wave.BossWave[0].HeardPoint: expected an integer of at least 1 and at most 1000000000, found 0"},
        {"hit points past their bound", [](json& d) { d["BossLevel"][0]["NumberWawe"][0]["Wave"]["BossWave"][0]["HeardPoint"] = 1000000001; },
         "$.BossLevel[0].NumberWawe[0].Wave.BossWave[0].HeardPoint: expected an integer of at least 1 and at most 1000000000, found 1000000001"},
        {"a crowd of bosses", [](json& d) {
             // The entries are copies of a valid one, so the count is the only fault: 21 is the
             // first size past the limit of 20.
             json& w = d["BossLevel"][0]["NumberWawe"][0]["Wave"]["BossWave"];
             while (w.size() < 21) w.push_back(w[0]);
         },
         "$.BossLevel[0].NumberWawe[0].Wave.BossWave: expected at most 20 boss entries, found 21"},
        {"unknown style", [](json& d) { d["BossLevel"][1]["NumberWawe"][0]["Wave"]["stypeboss"] = 2; },
         "$.BossLevel[1].NumberWawe[0].Wave.stypeboss: expected \"None\", \"All\", 0 or 1, found 2"},
        {"wave not an object", [](json& d) { d["BossLevel"][0]["NumberWawe"][0] = 5; },
         "$.BossLevel[0].NumberWawe[0]: expected an object, found 5"},
        {"power as text", [](json& d) { d["BossLevel"][0]["NumberWawe"][0]["Wave"]["BossWave"][0]["Power"] = "9"; },
         "$.BossLevel[0].NumberWawe[0].Wave.BossWave[0].Power: expected an integer of at least 0 and at most 100000000, found \"9\""},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        json doc = ValidLevels();
        f.spoil(doc);
        InformationBossLevel out;
        std::string error = content::LoadLevelCatalogue(doc.dump(), "data/levels.json", 2, 2, out);
        EXPECT_EQ(WithoutPlace(error), !f.message.empty() ? "data/levels.json: " + f.message : "");
    }
}

// The shipped content, as the app loads it.
struct ShippedContent : ::testing::Test {
    // Each test gets its own empty store, while the sprite scan and the data path are process-wide
    // and are set once, before the suite's first test.
    MemoryStore store;
    ShippedContent() { Prefs::Use(&store); }
    ~ShippedContent() override { Prefs::Use(nullptr); }
    static void SetUpTestSuite() {
        SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
        Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
    }
};

TEST_F(ShippedContent, LoadsAndRisesInDifficultyFromAFirstLevelForANewPlayer) {
    // An assertion, so that a broken catalogue ends the test here with the loader's own message
    // and not in the lookups below.
    ASSERT_EQ(content::CheckBossContent(), "");
    Engine engine;
    Battle battle;  // the spawner's, never fought
    BossController* spawner = content::BuildBossSide(nullptr, battle);
    ASSERT_NE(spawner, nullptr);
    const auto& levels = spawner->InforLeveBoss->BossLevel;
    // This has to stop the test on a mismatch, since levels[0] is read next.
    ASSERT_EQ(levels.size(), size_t(content::kLevelsOnMap));
    // Level 1: one boss, a fight of its own for hero 0 (power 250, 1000 KI: about 0.45 damage a
    // KI point, some 450 on its first bar), yet one it wins on what its KI pays in under two
    // minutes standing in the boss's lane: the bar and 1% of it a second.
    ASSERT_EQ(levels[0].NumberWawe.size(), 1u);
    ASSERT_EQ(levels[0].NumberWawe[0].Wave.BossWave.size(), 1u);
    EXPECT_GT(levels[0].NumberWawe[0].Wave.BossWave[0].HeardPoint, 450);
    // The upper limit is (1000 + 1200) * 45 / 100 = 990 in whole numbers. The multiplication must
    // come first, as 45 / 100 alone would be 0. With the check above, the boss may have 451 to 990
    // hit points.
    EXPECT_LE(levels[0].NumberWawe[0].Wave.BossWave[0].HeardPoint, (1000 + 10 * 120) * 45 / 100);
    // One entry may have 1000000000 hit points and one wave 20 entries, which is more than a
    // 32-bit int can hold. Starting from 0 also requires the first level to have some. The
    // comparison is strict, so two neighbouring levels with equal totals fail.
    long long previous = 0;
    for (size_t i = 0; i < levels.size(); ++i) {
        long long total = 0;
        for (const auto& w : levels[i].NumberWawe)
            for (const auto& e : w.Wave.BossWave) total += e.HeardPoint;
        EXPECT_GT(total, previous) << "level " << i + 1;
        previous = total;
    }
}

// The first six levels all sent the same boss.
TEST_F(ShippedContent, TheFirstLevelsEachBringABossNotSeenBefore) {
    ASSERT_EQ(content::CheckBossContent(), "");
    Engine engine;
    Battle battle;  // the spawner's, never fought
    BossController* spawner = content::BuildBossSide(nullptr, battle);
    ASSERT_NE(spawner, nullptr);
    const auto& levels = spawner->InforLeveBoss->BossLevel;
    ASSERT_GE(levels.size(), 6u);
    // The set is kept across the levels. insert(...).second is true only for an id not met before,
    // and |= still evaluates its right side once fresh is true, so every id of a level is recorded
    // and cannot pass as new in a later one.
    std::set<int> seen;
    for (size_t i = 0; i < 6; ++i) {
        bool fresh = false;
        for (const auto& w : levels[i].NumberWawe)
            for (const auto& e : w.Wave.BossWave) fresh |= seen.insert(e.IdBoss).second;
        EXPECT_TRUE(fresh) << "level " << i + 1 << " brings no new boss";
    }
    // Level 1 keeps the gentlest boss: one skill, the slowest fire.
    const auto& first = levels[0].NumberWawe[0].Wave.BossWave[0];
    const BossInfor& gentlest = spawner->InforBoss->Boss[0];
    EXPECT_EQ(first.IdBoss, 0);
    EXPECT_EQ(gentlest.Skill.size(), 1u);
    // The loop also meets the first record itself, so the comparison has to allow equality; a tie
    // with another boss passes too.
    for (const BossInfor& b : spawner->InforBoss->Boss) EXPECT_LE(gentlest.SpeedMove, b.SpeedMove) << b.NameBoss;
}

TEST_F(ShippedContent, EveryBossTemplateCarriesItsPartsAndRecord) {
    ASSERT_EQ(content::CheckBossContent(), "");
    Engine engine;
    Battle battle;  // the spawner's, never fought
    BossController* spawner = content::BuildBossSide(nullptr, battle);
    ASSERT_NE(spawner, nullptr);
    EXPECT_GE(spawner->GetLenghPossition(), 1);
    // spawner->Boss holds the templates, while InforBoss->Boss holds the records that their idBoss
    // points into.
    for (const Template& t : spawner->Boss) {
        SCOPED_TRACE(t.name);
        Object* o = Instantiate(t, {0, 0, 0});
        auto* b = o->GetComponent<Boss>();
        ASSERT_NE(b, nullptr);
        // The cast turns a negative idBoss into a huge number, so this one comparison checks both
        // ends of the range.
        EXPECT_LT(size_t(b->idBoss), spawner->InforBoss->Boss.size());
        // The missing parts stop the test, because the attack handles in this list are
        // dereferenced right after it.
        for (Object* part : {b->PossitionDamageTake, b->PossitionSkill_0_0, b->PossitionSkill_0_1, b->PossitionSkill_1,
                             b->AttackHandleLeft, b->AttackHandleRight})
            ASSERT_NE(part, nullptr);
        // Checks the handle's own flag on a fresh copy: the left one has to start switched off.
        EXPECT_FALSE(b->AttackHandleLeft->activeSelf());
        EXPECT_NE(b->ContentHP, nullptr);
        EXPECT_NE(b->Ani, nullptr);
        EXPECT_EQ(content::TemplateLibrary::Entry(t.name)->script, "Boss");
    }
}

}  // namespace
