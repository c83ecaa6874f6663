// --export-profile and --import-profile: the profile out as a save file and back in, the
// profile before an import kept whole beside it, and a bad file refused with the profile as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TempDir.h"
#include "profile/SaveFile.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so the failure shows up later, in the
// parsing or the comparison.
std::string Read(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream closes at the end of the statement, so the text is on disk before a game
// process is started to read it.
void Write(const std::string& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Looks into a profile by having the game export it, so the test needs no knowledge of the
// database's layout. The export stays behind as look.json, which the bad-file test uses as its
// valid save.
Json Keys(const std::string& profile, const TempDir& dir) {
    const std::string out = dir.File("look.json");
    EXPECT_EQ(GameProcess::Run({"--profile", profile, "--export-profile", out}), 0);
    return Json::parse(Read(out))["keys"];
}

// A save with one value changed and signed again, as another device's game would write it.
std::string WithCoins(const std::string& save, int coins) {
    Json doc = Json::parse(save);
    doc["keys"]["Coin"] = coins;
    // The checksum is taken over the document without its own field, so the old one has to go
    // before the dump.
    doc.erase("checksum");
    // Eight hex digits and the terminating zero.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", SaveFile::Crc32(doc.dump()));
    doc["checksum"] = hex;
    return doc.dump();
}

TEST(SaveTransfer, OutAndBackInWithTheProfileBeforeKeptBesideIt) {
    TempDir dir("transfer");
    const std::string profile = dir.File("profile.db");
    ASSERT_EQ(GameProcess::Run({"--headless", "--frames", "480", "--profile", profile}), 0);
    const std::string save = dir.File("save.json");
    ASSERT_EQ(GameProcess::Run({"--profile", profile, "--export-profile", save}), 0);
    const Json before = Json::parse(Read(save))["keys"];
    ASSERT_EQ(before["Coin"], 200);

    Write(dir.File("other.json"), WithCoins(Read(save), 777));
    std::string errors;
    ASSERT_EQ(GameProcess::Run({"--profile", profile, "--import-profile", dir.File("other.json")}, &errors), 0) << errors;
    Json now = Keys(profile, dir);
    EXPECT_EQ(now["Coin"], 777);
    // With the one changed value put back, a single comparison covers all the other keys.
    now["Coin"] = 200;
    EXPECT_EQ(now, before) << "every other key as it was";

    std::vector<fs::path> kept;
    // The name has to start with the backup's prefix. The database's -wal and -shm companions
    // share that prefix and are left out, or one backup could count as several.
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().rfind("profile.db.before-import-", 0) == 0 &&
            e.path().string().find("-wal") == std::string::npos && e.path().string().find("-shm") == std::string::npos)
            kept.push_back(e.path());
    ASSERT_EQ(kept.size(), 1u);
    // Exporting from the backup shows that it opens as a profile in its own right.
    EXPECT_EQ(Keys(kept[0].string(), dir), before) << "the profile before the import, whole";
}

// Each bad file must give exit status 1, a message naming the reason and the word "unchanged", and
// the same keys as before.
TEST(SaveTransfer, ABadFileChangesNothingAndSaysWhy) {
    TempDir dir("transfer-bad");
    const std::string profile = dir.File("profile.db");
    ASSERT_EQ(GameProcess::Run({"--headless", "--frames", "480", "--profile", profile}), 0);
    const Json before = Keys(profile, dir);
    ASSERT_EQ(before["Coin"], 200) << "the home screen wrote the starting coins";
    // Read now, because each later call of Keys writes to look.json again.
    const std::string good = Read(dir.File("look.json"));
    struct Case {
        const char* file;
        std::string text;
        const char* says;
    };
    // The first text loses its last 20 characters. The second is 2 x 1,048,576 = 2,097,152 spaces,
    // well over the limit its message names.
    const Case cases[] = {{"cut.json", good.substr(0, good.size() - 20), "cut short"},
                          {"big.json", std::string(2u << 20, ' '), "at most 1.0 MB"},
                          {"flipped.json", [&] {
                               std::string t = good;
                               // The first "200" becomes "900": the length stays the same and the
                               // JSON still parses, so the checksum has to catch it.
                               if (const size_t at = t.find("200"); at != std::string::npos) t[at] = '9';
                               return t;
                           }(), "checksum"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Write(dir.File(c.file), c.text);
        std::string errors;
        EXPECT_EQ(GameProcess::Run({"--profile", profile, "--import-profile", dir.File(c.file)}, &errors), 1);
        EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
        EXPECT_NE(errors.find("unchanged"), std::string::npos) << errors;
        // Checked after every file, so that damage done by one is not blamed on the next.
        EXPECT_EQ(Keys(profile, dir), before);
    }
    std::string errors;
    // This file was never written, which covers a path with nothing behind it.
    EXPECT_EQ(GameProcess::Run({"--profile", profile, "--import-profile", dir.File("none.json")}, &errors), 1);
    EXPECT_NE(errors.find("no save file"), std::string::npos) << errors;
}

}  // namespace
