// The save a player carries between devices: every key the profile keeps comes back exactly,
// and a damaged, foreign, truncated or hostile file is refused whole, with a message naming what
// is wrong, before anything of the profile is touched.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/MemoryStore.h"
#include "profile/Profile.h"
#include "profile/SaveFile.h"

namespace {

using Json = nlohmann::json;
// Hero ids run from 0 to 6: Played lists 6, the highest, as unlocked, and the case below that sets
// HeroActive to 7 uses the first id past the end.
constexpr int32_t kHeroes = 7;
const DateTime kAt{2026, 3, 5, 10, 0, 0};

// A profile well into the game: properties, indexed keys, volumes, a cooldown, an owed reward.
StoredValues Played() {
    // The type of each literal matters, since the tests read values back by exact type: 0.0f must
    // stay a float and not become the int 0. The set also holds a negative amount, explicit zeros
    // and -2147483647, one above the lowest int32_t.
    return {{"Coin", 12345},           {"Gem", -3},           {"Bean", 10},          {"HeroActive", 2},
            {"NumberHeroUnlock", 3},   {"IdHeroUnlock0", 0},  {"IdHeroUnlock1", 2},  {"IdHeroUnlock2", 6},
            {"UnlockHero2", 1},        {"UnlockHero3", 0},    {"LevelUnlock", 9},    {"ValueMusic", 0.6f},
            {"ValueSound", 0.0f},      {"Status1", 1},        {"TimeLive1", 1199},   {"TimeNow1", -2147483647},
            {"OwedSpin3", 2},          {"Sharp", 1},          {"DayDailyLast", 20517}};
}

// The document of a save, changed by edit, signed again as the game signs it.
std::string Resigned(const std::function<void(Json&)>& edit) {
    Json doc = Json::parse(SaveFile::Write(Played(), kAt));
    edit(doc);
    // The checksum covers the document without its own field, so the old one has to go before the
    // dump. Json keeps object keys sorted, so the hashed text does not depend on the order in
    // which edit added them.
    doc.erase("checksum");
    // Room for eight hex digits and the terminating zero. The %08x pads with leading zeros, so a
    // checksum of 0x1a is written as 0000001a.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", SaveFile::Crc32(doc.dump()));
    doc["checksum"] = hex;
    return doc.dump();
}

std::string Unsigned(const std::string& text) {
    Json doc = Json::parse(text);
    doc.erase("checksum");
    return doc.dump();
}

TEST(SaveFile, EveryKeyComesBackExactlyAndKeysTheGameDoesNotKeepStayOut) {
    StoredValues values = Played();
    // Read refuses a key it does not know, as the "Coins" case below expects, so the save is
    // accepted here only if Write has already left this one out.
    values["NotTheGames"] = 5;
    StoredValues back;
    ASSERT_EQ(SaveFile::Read(SaveFile::Write(values, kAt), kHeroes, &back), "");
    EXPECT_EQ(back, Played());
    EXPECT_EQ(std::get<float>(back["ValueMusic"]), 0.6f) << "a float comes back to the bit";
}

// 0xCBF43926 is the published check value of CRC-32 for these nine digits.
TEST(SaveFile, TheChecksumIsTheStandardOne) { EXPECT_EQ(SaveFile::Crc32("123456789"), 0xCBF43926u); }

TEST(SaveFile, ABadFileIsRefusedWholeAndSaysWhatIsWrong) {
    const std::string good = SaveFile::Write(Played(), kAt);
    std::string flipped = good;
    // Coin 12345 becomes 92345, which is still valid JSON and a plausible amount, so the checksum
    // is what has to notice.
    flipped[good.find("12345")] = '9';  // a value changed, the checksum not
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // Cases built by Resigned carry a matching checksum, so the refusal has to come from the check
    // they aim at. For example, 4294967296 is 2 to the power 32: cut to 32 bits it would turn into
    // 0 and pass for an ordinary amount.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2), "cut short or is not JSON"},
        {"a flipped byte", flipped, "checksum does not match"},
        {"no checksum", Unsigned(good), "no checksum"},
        {"a newer version", Resigned([](Json& d) { d["version"] = 2; }), "newer version"},
        {"an older version", Resigned([](Json& d) { d["version"] = 0; }), "version 0"},
        {"a value out of range", Resigned([](Json& d) { d["keys"]["AmountGotDaily"] = 9; }), "\"AmountGotDaily\""},
        {"a volume out of range", Resigned([](Json& d) { d["keys"]["ValueMusic"] = 1.5; }), "\"ValueMusic\""},
        {"a hero the catalogue lacks", Resigned([](Json& d) { d["keys"]["HeroActive"] = 7; }), "no hero id"},
        {"a fraction for a count", Resigned([](Json& d) { d["keys"]["Coin"] = 1.5; }), "not a whole number"},
        {"text for a volume", Resigned([](Json& d) { d["keys"]["ValueSound"] = "loud"; }), "not a number"},
        {"past 32 bits", Resigned([](Json& d) { d["keys"]["Coin"] = 4294967296LL; }), "beyond any value"},
        {"a key the game does not keep", Resigned([](Json& d) { d["keys"]["Coins"] = 1; }), "\"Coins\""},
        {"another game's file", Resigned([](Json& d) { d["game"] = "Other"; }), "not a Ki Clash save"},
        {"no profile", Resigned([](Json& d) { d["keys"] = Json::array(); }), "holds no profile"},
        {"100 MB", std::string(100u << 20, ' '), "at most 1.0 MB"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']'), "nests deeper"},
        {"nesting inside the keys", Resigned([](Json& d) { d["keys"]["Coin"] = Json::parse("[[[[[[[[[1]]]]]]]]]"); }),
         "nests deeper"},
        {"not JSON", "PK\x03\x04 this is a zip", "not JSON"},
        {"empty", "  \n", "empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The output starts with a marker entry, so a Read that clears it, or fills in some keys
        // before it finds the fault, fails the comparison below.
        StoredValues out{{"Untouched", 1}};
        const std::string why = SaveFile::Read(c.text, kHeroes, &out);
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
        EXPECT_EQ(out, (StoredValues{{"Untouched", 1}}));
    }
}

TEST(SaveFile, ASaveEditedAndSignedWithinTheRulesIsTaken) {
    StoredValues out;
    ASSERT_EQ(SaveFile::Read(Resigned([](Json& d) { d["keys"]["Coin"] = 999999; }), kHeroes, &out), "");
    EXPECT_EQ(std::get<int32_t>(out["Coin"]), 999999) << "the checksum guards against damage, not against its owner";
}

// ---------------------------------------------------------------- into the profile

TEST(SaveImport, TheProfileIsReplacedInOneTransactionAfterItIsKeptWhole) {
    MemoryStore store;
    Profile profile(store);
    store.SetInt("Coin", 50);
    store.SetInt("LevelUnlock", 30);  // a key the save lacks goes: the save is the whole profile
    std::string aside, error;
    ASSERT_TRUE(profile.ReplaceWith(Played(), &aside, &error)) << error;
    ASSERT_EQ(store.copies.size(), 1u);
    // The copy must hold the values from before the replacement, which shows that it was taken
    // before the first write to the store.
    EXPECT_EQ(store.copies[0], (StoredValues{{"Coin", 50}, {"LevelUnlock", 30}}));
    EXPECT_EQ(store.AllValues(), Played());
    EXPECT_FALSE(aside.empty());
}

// A store that can keep no copy (a test's wrapper) is not replaced at all.
struct NoCopies : MemoryStore {
    bool KeepCopy(const std::string&, std::string*, std::string* error) override {
        *error = "the disk is full";
        return false;
    }
};

TEST(SaveImport, WithNoCopyKeptNothingChanges) {
    NoCopies store;
    Profile profile(store);
    store.SetInt("Coin", 50);
    std::string aside, error;
    // The store's own message has to come back through ReplaceWith, and Coin must still be 50, so
    // the copy is tried before anything is written.
    EXPECT_FALSE(profile.ReplaceWith(Played(), &aside, &error));
    EXPECT_EQ(error, "the disk is full");
    EXPECT_EQ(store.AllValues(), (StoredValues{{"Coin", 50}}));
}

}  // namespace
