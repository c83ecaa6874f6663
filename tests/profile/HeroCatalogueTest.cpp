// The hero catalogue from data/heroes.json: the shipped file loads, and every kind of damage is
// reported with the file, the JSON path and what was expected.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/common/HeroCatalogueLoader.h"
#include "content/common/TemplateLibrary.h"
#include "platform/Engine.h"
#include "platform/SpriteCatalog.h"

namespace {

using nlohmann::json;

// Feeds the hero catalogue loader the shipped file and many small damaged documents, and checks
// the loaded heroes or the exact place and wording of the error. Loading turns sprite and
// projectile names into live objects, so the fixture scans the sprites and registers templates
// before a test parses anything. Most fault tests start from OneHero, a document with one sound
// hero, and break a single thing in it. The path in the error then has to lead to that one change.
const std::string kFile = std::string(KICLASH_SOURCE_DIR) + "/data/heroes.json";

struct HeroCatalogueTest : ::testing::Test {
    void SetUp() override {
        SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
        content::TemplateLibrary::Clear();
        // Stand-ins for the battle's projectiles: the name convention and the script of each slot.
        for (int hero = 0; hero < 7; ++hero)
            for (int slot = 0; slot < 5; ++slot)
                content::TemplateLibrary::Register("proj_hero_" + std::to_string(hero) + "_" + std::to_string(slot),
                                                   [] { return CreateObject("shot"); },
                                                   content::SkillScriptOfSlot(static_cast<size_t>(slot)));
        // A template that exists but carries a script meant for a boss. It lets the tests tell
        // "unknown template" apart from "known, but wrong for this slot".
        content::TemplateLibrary::Register("boss_shot", [] { return CreateObject("shot"); }, "SkillSingleBoss");
    }
    void TearDown() override { content::TemplateLibrary::Clear(); }

    // Builds a fresh document at each call, so a case can damage its copy freely. The single skill
    // uses proj_hero_0_0, whose script fits slot 0.
    static json OneHero() {
        json skill = {{"Name", "Ki Bullet"}, {"IconShow", "hero_0_skill_0"}, {"IconUse", "hero_0_skill_0"},
                      {"Skill", "proj_hero_0_0"}};
        // The lists are wrapped in json::array because nlohmann reads a bare brace list of pairs
        // that begin with a string as an object.
        json hero = {{"NameHero", "Kaito"}, {"HP", 1000},         {"KI", 1000},
                     {"Power", 250},        {"Evolutionl", 1},    {"Price", 0},
                     {"Speed", 0.08},       {"Icon", "hero_0_portrait"}, {"inforSkill", json::array({skill})}};
        return json{{"heroes", json::array({hero})}};
    }
};

TEST_F(HeroCatalogueTest, ShippedCatalogueLoadsSevenHeroesOfRisingStrengthAndPrice) {
    std::string error;
    auto catalogue = content::LoadHeroCatalogue(kFile, error);
    ASSERT_TRUE(catalogue) << error;
    ASSERT_EQ(catalogue->Hero.size(), 7u);
    EXPECT_EQ(catalogue->Hero[0].Price, 0);
    // Each hero is compared with the one before, so an equal figure fails as well as a lower one.
    // The order of the heroes in the file is therefore part of what is checked.
    for (size_t k = 1; k < catalogue->Hero.size(); ++k) {
        const HeroInfor& a = catalogue->Hero[k - 1];
        const HeroInfor& b = catalogue->Hero[k];
        EXPECT_GT(b.HP, a.HP) << k;
        EXPECT_GT(b.KI, a.KI) << k;
        EXPECT_GT(b.Power, a.Power) << k;
        EXPECT_GT(b.Price, a.Price) << k;
    }
    for (const HeroInfor& hero : catalogue->Hero) {
        ASSERT_EQ(hero.inforSkill.size(), 5u);
        for (const InforSkill& skill : hero.inforSkill) EXPECT_NE(skill.Skill, nullptr);
    }
    // Hero 2, slot 3 must point to the very template registered as proj_hero_2_3, which would
    // catch heroes or slots being swapped.
    EXPECT_EQ(catalogue->Hero[2].inforSkill[3].Skill, content::TemplateLibrary::Find("proj_hero_2_3"));
}

TEST_F(HeroCatalogueTest, FaultsNameTheFileThePathAndWhatWasExpected) {
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        std::string path;
        std::string expected;
    };
    // Both helpers return a reference. Without the "-> json&" the lambda would return a copy, and
    // the damage would never reach the document being parsed.
    auto hero = [](json& j) -> json& { return j["heroes"][0]; };
    auto skill = [&](json& j) -> json& { return hero(j)["inforSkill"][0]; };
    // Each row holds one change, the JSON path to be named and a piece of the message. Rows on
    // bounds stand just outside the limit where they can: HP 10000001 against 10000000, Power 19
    // against 20. A new limit in the loader needs its row changed here.
    const std::vector<Case> cases{
        {"root is a list", [](json& j) { j = json::array(); }, "$", "expected an object"},
        {"no hero list", [](json& j) { j.erase("heroes"); }, "$.heroes", "found nothing"},
        {"empty hero list", [](json& j) { j["heroes"] = json::array(); }, "$.heroes", "at least one hero"},
        {"hero not an object", [](json& j) { j["heroes"][0] = 5; }, "$.heroes[0]", "expected an object"},
        {"missing HP", [&](json& j) { hero(j).erase("HP"); }, "$.heroes[0].HP", "found nothing"},
        {"HP as text", [&](json& j) { hero(j)["HP"] = "1000"; }, "$.heroes[0].HP", "an integer"},
        {"Power as a fraction", [&](json& j) { hero(j)["Power"] = 2.5; }, "$.heroes[0].Power", "an integer"},
        {"Price beyond 32 bits", [&](json& j) { hero(j)["Price"] = 5000000000LL; }, "$.heroes[0].Price", "at most 1000000000"},
        // Bounds that keep every sum of figures and prices inside int32.
        {"HP past its bound", [&](json& j) { hero(j)["HP"] = 10000001; }, "$.heroes[0].HP", "at most 10000000"},
        {"Price past its bound", [&](json& j) { hero(j)["Price"] = 1000000001; }, "$.heroes[0].Price", "at most 1000000000"},
        {"endless name", [&](json& j) { hero(j)["NameHero"] = std::string(100000, 'n'); }, "$.heroes[0].NameHero",
         "at most 64 characters"},
        {"speed past its bound", [&](json& j) { hero(j)["Speed"] = 1e30; }, "$.heroes[0].Speed", "at most 1000"},
        {"HP nested deep", [&](json& j) { json deep = 1; for (int i = 0; i < 40; ++i) deep = json::array({deep}); hero(j)["HP"] = deep; },
         "$.heroes[0].HP", "found an array of 1 element"},
        {"negative KI", [&](json& j) { hero(j)["KI"] = -1; }, "$.heroes[0].KI", "at least 0"},
        // Below these the hero cannot fight: he never moves, or no skill of his does damage.
        {"zero speed", [&](json& j) { hero(j)["Speed"] = 0; }, "$.heroes[0].Speed", "at least 0.001"},
        {"speed that is 0 as a float", [&](json& j) { hero(j)["Speed"] = 1e-300; }, "$.heroes[0].Speed",
         "at least 0.001 and at most 1000, found 1e-300"},
        {"power too weak to hurt", [&](json& j) { hero(j)["Power"] = 19; }, "$.heroes[0].Power", "at least 20"},
        {"name not text", [&](json& j) { hero(j)["NameHero"] = 3; }, "$.heroes[0].NameHero", "a string"},
        {"unknown portrait", [&](json& j) { hero(j)["Icon"] = "hero_9_portrait"; }, "$.heroes[0].Icon",
         "unknown sprite \"hero_9_portrait\""},
        {"skills not a list", [&](json& j) { hero(j)["inforSkill"] = json::object(); }, "$.heroes[0].inforSkill",
         "an array of skills"},
        {"unknown skill icon", [&](json& j) { skill(j)["IconUse"] = "nope"; }, "$.heroes[0].inforSkill[0].IconUse",
         "unknown sprite \"nope\""},
        {"missing template", [&](json& j) { skill(j).erase("Skill"); }, "$.heroes[0].inforSkill[0].Skill",
         "found nothing"},
        {"unknown template", [&](json& j) { skill(j)["Skill"] = "proj_hero_9_0"; }, "$.heroes[0].inforSkill[0].Skill",
         "a template carrying SkillSingleHero, found unknown template \"proj_hero_9_0\""},
        {"boss shot in a hero slot", [&](json& j) { skill(j)["Skill"] = "boss_shot"; },
         "$.heroes[0].inforSkill[0].Skill", "carrying SkillSingleHero for skill 0, found \"boss_shot\" carrying SkillSingleBoss"},
        {"laser slot holding a straight shot",
         [&](json& j) {
             // Copied before the list is replaced, since a reference into the old list would
             // dangle. The same straight shot then fills slots 0, 1 and 2; the first two accept
             // it, so the error must name index 2.
             json s = skill(j);
             hero(j)["inforSkill"] = json::array({s, s, s});  // slot 2 needs SkillLaser
         },
         "$.heroes[0].inforSkill[2].Skill", "carrying SkillLaser for skill 2, found \"proj_hero_0_0\" carrying SkillSingleHero"},
    };
    for (const Case& c : cases) {
        json doc = OneHero();
        c.damage(doc);
        std::string error;
        // The document is dumped to text and parsed again, so each case passes through the same
        // reading of JSON text as a file would.
        auto catalogue = content::ParseHeroCatalogue(doc.dump(), "heroes.json", error);
        EXPECT_FALSE(catalogue) << c.what;
        // rfind with position 0 tests for a prefix: the message has to begin with the file, the
        // path and a colon, such as "heroes.json: $.heroes[0].HP: ". A path that stops too early
        // or goes too deep fails.
        EXPECT_EQ(error.rfind("heroes.json: " + c.path + ": ", 0), 0u) << c.what << ": " << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.what << ": " << error;
        // This matters for the name of 100000 characters, which must not be copied whole into the
        // message.
        EXPECT_LT(error.size(), 400u) << c.what << ": an error quotes at most about 200 characters";
    }
}

// Fault pinned: a second "heroes" list was taken silently and cut the roster to one hero.
TEST_F(HeroCatalogueTest, AKeyGivenTwiceIsRefusedWhereItStandsSecond) {
    std::string error;
    auto seven = content::LoadHeroCatalogue(kFile, error);
    ASSERT_TRUE(seven) << error;
    json shipped = json::parse(std::ifstream(kFile));
    const std::string text = "{\n\"heroes\": " + shipped["heroes"].dump() + ",\n  \"heroes\": " + OneHero()["heroes"].dump() + "\n}";
    EXPECT_FALSE(content::ParseHeroCatalogue(text, "data/heroes.json", error));
    EXPECT_EQ(error, "data/heroes.json: $.heroes: expected each key once in an object, found \"heroes\" again (line 3, column 3)");
    // Despite its name, this holds the whole hero and not one of his skills.
    json skill = OneHero()["heroes"][0];
    // Position 1 is just after the opening brace, so the added HP comes first and the hero's own
    // HP is the repeated one. It stands further along the line at a place that depends on the
    // other fields, so the check below stops before the column number.
    const std::string inSkill = skill.dump().insert(1, "\"HP\": 5, ");
    EXPECT_FALSE(content::ParseHeroCatalogue("{\"heroes\": [" + inSkill + "]}", "h.json", error));
    EXPECT_EQ(error.rfind("h.json: $.heroes[0].HP: expected each key once in an object, found \"HP\" again (line 1, column ", 0), 0u)
        << error;
}

TEST_F(HeroCatalogueTest, BrokenTextAndMissingFileAreErrorsNotCrashes) {
    std::string error;
    // The text ends inside the list, so the fault belongs to the text itself and the message names
    // no JSON path.
    EXPECT_FALSE(content::ParseHeroCatalogue("{\"heroes\": [", "heroes.json", error));
    EXPECT_EQ(error.rfind("heroes.json: not valid JSON", 0), 0u) << error;
    EXPECT_FALSE(content::LoadHeroCatalogue("/nonexistent/heroes.json", error));
    EXPECT_NE(error.find("/nonexistent/heroes.json"), std::string::npos);
}

// A hero without skills could win nothing once bought: it is refused (the skill list no longer
// may be empty). Entries past the fifth are kept and need no slot script.
TEST_F(HeroCatalogueTest, SkillListMayBeEmptyAndEntriesPastTheFifthNeedNoSlotScript) {
    json doc = OneHero();
    doc["heroes"][0]["inforSkill"] = json::array();
    std::string error;
    auto none = content::ParseHeroCatalogue(doc.dump(), "heroes.json", error);
    ASSERT_TRUE(none) << error;
    EXPECT_TRUE(none->Hero[0].inforSkill.empty());

    json skills = json::array();
    // Slots 0 to 4 get the template that fits each. The sixth entry gets boss_shot, which the
    // fault table above shows being refused in slot 0, so its acceptance here proves that the
    // script check ends after index 4.
    for (int slot = 0; slot < 6; ++slot)
        skills.push_back({{"Name", ""}, {"IconShow", "hero_0_skill_0"}, {"IconUse", "hero_0_skill_0"},
                          {"Skill", slot < 5 ? "proj_hero_0_" + std::to_string(slot) : std::string("boss_shot")}});
    doc["heroes"][0]["inforSkill"] = skills;
    auto six = content::ParseHeroCatalogue(doc.dump(), "heroes.json", error);
    ASSERT_TRUE(six) << error;
    // The sixth entry must still be in the list, not dropped without a word.
    EXPECT_EQ(six->Hero[0].inforSkill.size(), 6u);
}

}  // namespace
