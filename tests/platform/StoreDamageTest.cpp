// A hostile or damaged profile is refused or moved aside, never half used: a -wal that belongs
// to another database goes aside alone, a damaged file goes with its -wal; flipped bytes in a
// page, another program's tables. A single bad value falls back to its default instead of
// reading as 0. A profile removed while open is written back whole.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

namespace {


std::string Bytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

void Exec(sqlite3* db, const std::string& sql) {
    char* msg = nullptr;
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &msg), SQLITE_OK) << (msg ? msg : "") << ": " << sql;
}

// A profile of ours with some values, closed cleanly (no -wal left).
void MakeProfile(const std::string& path, int values = 5) {
    std::string error;
    auto s = SqliteStore::Open(path, &error);
    ASSERT_TRUE(s) << error;
    for (int i = 0; i < values; ++i) s->SetInt("Key" + std::to_string(i), 1000 + i);
}

// Another program's database in WAL mode, left as a crash leaves it: its -wal and -shm are
// copied out while it is still open.
void MakeForeignLog(const std::string& path, int pageSize, const std::string& logCopy) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "PRAGMA page_size=" + std::to_string(pageSize));
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value REAL NOT NULL)");
    Exec(db, "INSERT INTO prefs VALUES('Coin', 0, 999999)");
    fs::copy_file(path + "-wal", logCopy + "-wal", fs::copy_options::overwrite_existing);
    fs::copy_file(path + "-shm", logCopy + "-shm", fs::copy_options::overwrite_existing);
    sqlite3_close(db);
}

// The three files moved aside together, each byte for byte as it was.
void ExpectMovedAsideWhole(const SqliteStore& s, const std::map<std::string, std::string>& was) {
    ASSERT_FALSE(s.movedAside().empty());
    for (const auto& [side, bytes] : was) {
        EXPECT_TRUE(fs::exists(s.movedAside() + side)) << side;
        EXPECT_EQ(Bytes(s.movedAside() + side), bytes) << side << " changed on its way aside";
        const bool leftBehind = side != "" && fs::exists(s.path() + side) && Bytes(s.path() + side) == bytes;
        EXPECT_FALSE(leftBehind) << side << " left behind for the fresh profile";
    }
    EXPECT_FALSE(s.HasKey("Key0")) << "a fresh profile starts";
}

std::map<std::string, std::string> Files(const std::string& path) {
    std::map<std::string, std::string> was;
    for (const char* side : {"", "-wal", "-shm"})
        if (fs::exists(path + side)) was[side] = Bytes(path + side);
    return was;
}

// Faults pinned: SQLite quietly dropped or folded in a log that was not the database's own;
// then the player's own database, sound, went aside with it and a fresh profile started.
TEST(StoreDamage, ALogOfAnotherDatabaseIsMovedAsideWithItsDatabaseUntouched) {
    struct Case {
        const char* name;
        int pageSize;    // of the foreign database; 0: not a log at all
    };
    for (Case c : {Case{"another page size", 1024}, Case{"another program's database", 4096}, Case{"garbage", 0}}) {
        SCOPED_TRACE(c.name);
        TempDir dir("damage");
        const std::string path = dir.File("p.db");
        MakeProfile(path);
        if (c.pageSize) {
            MakeForeignLog(dir.File("other.db"), c.pageSize, path);
        } else {
            Write(path + "-wal", std::string(40000, '\x5a'));
        }
        const auto was = Files(path);
        ASSERT_TRUE(was.count("-wal"));
        Log::Clear();
        std::string error;
        auto s = SqliteStore::Open(path, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(Bytes(path), was.at("")) << "the player's database is untouched";
        for (int i = 0; i < 5; ++i) EXPECT_EQ(s->GetInt("Key" + std::to_string(i)), 1000 + i) << "and kept";
        EXPECT_EQ(s->movedAside(), "");
        EXPECT_TRUE(Log::Contains("-wal")) << "the reason names the log";
        auto notes = s->TakeNotices();
        ASSERT_EQ(notes.size(), 1u);
        const size_t at = notes[0].find(path + ".damaged-");
        ASSERT_NE(at, std::string::npos) << "the banner says where it went: " << notes[0];
        const std::string aside = notes[0].substr(at, notes[0].find("-wal", at) - at);
        for (const char* side : {"-wal", "-shm"}) {
            if (was.count(side))
                EXPECT_EQ(Bytes(aside + side), was.at(side)) << side << " moved aside byte for byte";
            else
                EXPECT_FALSE(fs::exists(aside + side)) << side;
        }
        EXPECT_FALSE(fs::exists(aside)) << "nothing but the log went aside";
        s.reset();
        auto again = SqliteStore::Open(path, &error);
        ASSERT_TRUE(again) << error;
        EXPECT_EQ(again->GetInt("Key3"), 1003);
    }
}

TEST(StoreDamage, OurOwnLogAfterACrashIsKeptAndRead) {
    TempDir dir("damage");
    const std::string path = dir.File("p.db"), crashed = dir.File("crashed.db");
    MakeProfile(path);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "UPDATE prefs SET value = 4242 WHERE key = 'Key1'");
    for (const char* side : {"", "-wal", "-shm"}) fs::copy_file(path + side, crashed + side);  // as a kill leaves it
    sqlite3_close(db);
    std::string error;
    auto s = SqliteStore::Open(crashed, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->movedAside(), "");
    EXPECT_EQ(s->GetInt("Key1"), 4242);
}

// Fault pinned: a damaged file with a log was renamed after SQLite had read the log and
// rewritten -shm, so what was kept was not what was found.
TEST(StoreDamage, ADamagedFileAndItsLogAreMovedAsideByteForByte) {
    TempDir dir("damage");
    const std::string path = dir.File("p.db");
    MakeProfile(path, 600);  // several pages
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "UPDATE prefs SET value = 7 WHERE key = 'Key3'");
    const std::string wal = Bytes(path + "-wal"), shm = Bytes(path + "-shm");
    sqlite3_close(db);  // folds the log in and removes it: put the crash's files back
    std::string file = Bytes(path);
    const size_t page = 4096;
    ASSERT_GT(file.size(), 3 * page);
    for (size_t i = 0; i < 8; ++i) file[2 * page + i] = char(~file[2 * page + i]);  // a page header
    Write(path, file);
    Write(path + "-wal", wal);
    Write(path + "-shm", shm);
    const auto was = Files(path);
    std::string error;
    auto s = SqliteStore::Open(path, &error);
    ASSERT_TRUE(s) << error;
    ExpectMovedAsideWhole(*s, was);
}

TEST(StoreDamage, QuickCheckFindsFlippedBytesInADataPage) {
    TempDir dir("damage");
    const std::string path = dir.File("p.db");
    MakeProfile(path, 600);
    std::string file = Bytes(path);
    const size_t page = 4096;
    for (size_t i = 0; i < 8; ++i) file[3 * page + i] ^= 0x5a;
    Write(path, file);
    std::string error;
    auto s = SqliteStore::Open(path, &error);
    ASSERT_TRUE(s) << error;
    ASSERT_FALSE(s->movedAside().empty());
    EXPECT_EQ(Bytes(s->movedAside()), file);
}

TEST(StoreDamage, AnotherProgramsTablesAreMovedAsideNotUsed) {
    for (const char* schema : {"CREATE TABLE players(id INTEGER, name TEXT)",
                               "CREATE TABLE prefs(key TEXT, val TEXT)",
                               "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind INTEGER, value REAL); CREATE TABLE extra(x)"}) {
        SCOPED_TRACE(schema);
        TempDir dir("damage");
        const std::string path = dir.File("p.db");
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        Exec(db, schema);
        sqlite3_close(db);
        const std::string was = Bytes(path);
        std::string error;
        auto s = SqliteStore::Open(path, &error);
        ASSERT_TRUE(s) << error;
        ASSERT_FALSE(s->movedAside().empty());
        EXPECT_EQ(Bytes(s->movedAside()), was);
    }
}

// Fault pinned: text where an integer belongs read as 0, and the game then wrote 0 over it.
TEST(StoreDamage, AValueOfTheWrongTypeOrRangeFallsBackToItsDefaultAlone) {
    TempDir dir("damage");
    const std::string path = dir.File("p.db");
    MakeProfile(path, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    Exec(db, "INSERT INTO prefs VALUES('Gem', 0, 15), ('Coin', 0, 'lots'), ('Bean', 0, 2.5), ('Big', 0, 1e12),"
             "('Odd', 7, 1), ('Blob', 0, x'00ff'), ('Huge', 1, 1e300), ('Volume', 0, 0.5)");
    sqlite3_close(db);
    // The game's own rules: "Volume" is a float key.
    auto rules = [](const std::string& key, const StoredValue& v) -> std::string {
        if (key == "Volume" && !std::holds_alternative<float>(v)) return "a whole number where a volume belongs";
        return "";
    };
    std::string error;
    auto s = SqliteStore::Open(path, &error, rules);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->movedAside(), "") << "one bad value is no reason to give up the rest";
    EXPECT_EQ(s->GetInt("Gem"), 15);
    for (const char* bad : {"Coin", "Bean", "Big", "Odd", "Blob", "Huge", "Volume"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(s->HasKey(bad)) << "read as absent, so its first-read default applies";
    }
    EXPECT_EQ(s->TakeNotices().size(), 7u);
}

}  // namespace

namespace {
// Fault pinned: a profile removed while the game ran went unnoticed; the next commits went into
// the removed file (or a fresh empty one), the claim replied ok and nothing was on disk.
TEST(StoreDamage, AProfileRemovedWhileOpenIsWrittenBackWholeAtTheNextCommit) {
    struct Case {
        const char* what;
        std::function<void(const std::string& path)> remove;
    };
    const Case cases[] = {
        {"the file", [](const std::string& path) { fs::remove(path); }},
        {"the file and its log", [](const std::string& path) {
             for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
         }},
        {"its folder", [](const std::string& path) { fs::remove_all(fs::path(path).parent_path()); }},
        {"the file, replaced", [](const std::string& path) {
             fs::remove(path);
             Write(path, "someone else's");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir("removed");
        const std::string path = dir.File("saves/p.db");
        fs::create_directories(dir.File("saves"));
        std::string error;
        auto s = SqliteStore::Open(path, &error);
        ASSERT_TRUE(s) << error;
        for (int i = 0; i < 40; ++i) s->SetInt("Key" + std::to_string(i), 100 + i);
        c.remove(path);
        s->SetInt("Coin", 500);  // the next action
        EXPECT_EQ(s->SaveProblem(), "");
        EXPECT_FALSE(s->Unsaved());
        auto notes = s->TakeNotices();
        ASSERT_EQ(notes.size(), 1u);
        EXPECT_NE(notes[0].find("written back"), std::string::npos) << notes[0];
        s->SetInt("Gem", 3);  // and the ones after it go to the file written back
        s.reset();
        auto back = SqliteStore::Open(path, &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->movedAside(), "");
        EXPECT_EQ(back->GetInt("Coin"), 500);
        EXPECT_EQ(back->GetInt("Gem"), 3);
        for (int i = 0; i < 40; ++i) EXPECT_EQ(back->GetInt("Key" + std::to_string(i)), 100 + i) << i;
    }
}

TEST(StoreDamage, AProfileThatCannotBeWrittenBackSaysSoAndStaysUnsaved) {
    TempDir dir("removed");
    const std::string folder = dir.File("saves"), path = folder + "/p.db";
    fs::create_directories(folder);
    std::string error;
    auto s = SqliteStore::Open(path, &error);
    ASSERT_TRUE(s) << error;
    s->SetInt("Coin", 1);
    fs::remove_all(folder);
    Write(folder, "a file where the folder was");
    s->SetInt("Coin", 2);
    EXPECT_NE(s->SaveProblem(), "");
    EXPECT_TRUE(s->Unsaved());
    EXPECT_EQ(s->GetInt("Coin"), 2) << "the game goes on with what it has";
    fs::remove(folder);
    fs::create_directories(folder);
    EXPECT_TRUE(s->SaveNow()) << "written back once the folder can be made";
    s.reset();
    auto back = SqliteStore::Open(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->GetInt("Coin"), 2);
}
}  // namespace
