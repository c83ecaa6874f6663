// The pickup catalogue: each fault is one message naming the file, the JSON path and what was
// expected; the spawner's list repeats a kind as often as the catalogue does; the shipped one
// sends pickups all the way across the hero's side.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "battle/Item.h"
#include "content/battle/PickupCatalogue.h"
#include "content/battle/Pickups.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteCatalog.h"

namespace {

using nlohmann::json;

// dump() writes this back with sorted keys and no spaces, as
// {"Item":["KI","KI","Coin"],"movementSpeed":1.5,"timeLife":8}. The columns in the messages below
// are counted in that text, so a change to any value here shifts the ones after it.
json Valid() { return json::parse(R"({"Item": ["KI", "KI", "Coin"], "movementSpeed": 1.5, "timeLife": 8})"); }

TEST(PickupCatalogue, EachFaultNamesFilePathAndExpectation) {
    struct Fault {
        const char* what;
        // Edits a fresh copy of the valid document, so the faults never add up from one case to
        // the next.
        std::function<void(json&)> spoil;
        // The message without its file name; empty means the document must load.
        std::string message;
    };
    // A wrong value is reported where it starts: the list's bracket at column 9, its entries at
    // 10, 15 and 20, the speed at 44, the lifetime at 59. A missing key has no place of its own,
    // so it gets column 1, where the object opens.
    const Fault faults[] = {
        {"sound", [](json&) {}, ""},
        {"every kind", [](json& d) { d["Item"] = {"Coin", "HP", "KI", "HPKI", "Shield"}; }, ""},
        {"no kinds", [](json& d) { d["Item"] = json::array(); }, "$.Item: expected at least 1 pickup kinds, found 0 (line 1, column 9)"},
        {"no list", [](json& d) { d.erase("Item"); }, "$.Item: expected an array of pickup kinds, found nothing (line 1, column 1)"},
        {"unknown kind", [](json& d) { d["Item"][1] = "Gem"; },
         "$.Item[1]: expected one of \"Coin\", \"HP\", \"KI\", \"HPKI\", \"Shield\", found \"Gem\" (line 1, column 15)"},
        {"the tag, not the kind", [](json& d) { d["Item"][0] = "HP&KI"; },
         "$.Item[0]: expected one of \"Coin\", \"HP\", \"KI\", \"HPKI\", \"Shield\", found \"HP&KI\" (line 1, column 10)"},
        {"a number for a kind", [](json& d) { d["Item"][2] = 2; },
         "$.Item[2]: expected one of \"Coin\", \"HP\", \"KI\", \"HPKI\", \"Shield\", found 2 (line 1, column 20)"},
        {"too many", [](json& d) { d["Item"] = json(std::vector<std::string>(101, "KI")); },
         "$.Item: expected at most 100 pickup kinds, found 101 (line 1, column 9)"},
        {"standing still", [](json& d) { d["movementSpeed"] = 0; }, ""},
        {"drifting right", [](json& d) { d["movementSpeed"] = -1; },
         "$.movementSpeed: expected a number of at least 0 and at most 20, found -1 (line 1, column 44)"},
        {"no lifetime", [](json& d) { d.erase("timeLife"); }, "$.timeLife: expected a number of at least 0.05 and at most 600, found nothing (line 1, column 1)"},
        {"endless lifetime", [](json& d) { d["timeLife"] = 1e9; }, "$.timeLife: expected a number of at least 0.05 and at most 600, found 1000000000.0 (line 1, column 59)"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        json doc = Valid();
        f.spoil(doc);
        content::PickupCatalogue out;
        const std::string error = content::LoadPickupCatalogue(doc.dump(), "data/pickups.json", out);
        // The file name comes from the loader's second argument, so it is put in front here, and
        // only for cases that expect a fault.
        EXPECT_EQ(error, f.message.empty() ? "" : "data/pickups.json: " + f.message);
    }
    content::PickupCatalogue out;
    const std::string broken = content::LoadPickupCatalogue("{\"Item\": [", "data/pickups.json", out);
    // Only the start is compared, because the rest is the parser's own wording; rfind with
    // position 0 matches nowhere but at the beginning.
    EXPECT_EQ(broken.rfind("data/pickups.json: not valid JSON: ", 0), 0u) << broken;
}

TEST(PickupCatalogue, ReadsKindsInOrderWithTheirDrift) {
    content::PickupCatalogue out;
    ASSERT_EQ(content::LoadPickupCatalogue(Valid().dump(), "p.json", out), "");
    // Both KI entries must survive: the repeats are what makes a kind more frequent, so the list
    // may not be reduced to distinct kinds.
    EXPECT_EQ(out.Item, (std::vector<ItemS>{ItemS::KI, ItemS::KI, ItemS::Coin}));
    EXPECT_FLOAT_EQ(out.movementSpeed, 1.5f);
    EXPECT_FLOAT_EQ(out.timeLife, 8.0f);
}

// The spawner draws from PickupMix: a kind listed twice is a template listed twice.
TEST(PickupCatalogue, ShippedMixDriftsAcrossTheWholeViewAndRepeatsKindsAsListed) {
    // The sprite and data folders are set first, since the content check below works on the
    // shipped files.
    SpriteCatalog::Scan(std::string(KICLASH_SOURCE_DIR) + "/assets/sprites");
    Application::dataPath = std::string(KICLASH_SOURCE_DIR) + "/data";
    ASSERT_EQ(content::CheckPickupContent(), "");
    // Speed times lifetime is how far a pickup drifts before it is removed, and it has to reach 10
    // units. A speed of 1.5 for 8 s gives 12 and would pass; 1.5 for 6 s gives 9 and would not.
    const content::PickupCatalogue& shipped = content::Pickups();
    // From the right edge's entry at 5.2 past the left edge of the 16:9 view, the hero's side.
    EXPECT_GE(shipped.movementSpeed * shipped.timeLife, 5.2f + 4.8f);
    // There is no BattleFixture here to supply an engine, so the test makes one before it
    // instantiates anything.
    Engine engine;
    const std::vector<Template> mix = content::PickupMix();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(mix.size(), shipped.Item.size());
    // Indexed by the value of ItemS, so the order must follow the enum. The tag "HP&KI" belongs to
    // the kind the catalogue spells HPKI.
    const char* tags[] = {"Coin", "HP", "KI", "HP&KI", "Shield"};
    for (size_t i = 0; i < mix.size(); ++i) {
        Object* o = Instantiate(mix[i], {0, 0, 0});
        EXPECT_EQ(o->tag, tags[static_cast<int>(shipped.Item[i])]) << i;
        ASSERT_NE(o->GetComponent<Item>(), nullptr);
        EXPECT_FLOAT_EQ(o->GetComponent<Item>()->movementSpeed, shipped.movementSpeed);
    }
}

}  // namespace
