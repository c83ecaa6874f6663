// A failed profile write is never silent and never half done: each real cause of a failed
// commit (a full disk, a read-only file, unwritable -wal/-shm, another writer's lock) keeps
// the game's values, says why, retries, and leaves the file with what was last committed.
// Transactions fold nested pairs and land whole. Hostile names are refused.
// Full disk and unwritable files need root (a small tmpfs, chattr +i): skipped otherwise.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/MemoryStore.h"
#include "platform/ProfileLock.h"
#include "platform/SqliteStore.h"
#include "platform/StoreTransaction.h"

namespace fs = std::filesystem;

namespace {

struct TempDir {
    fs::path path;
    bool mounted = false;
    TempDir() {
        char tmpl[] = "/tmp/kiclash-fail-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() {
        Immutable(false);
        if (mounted) umount2(path.c_str(), MNT_DETACH);
        fs::remove_all(path);
    }
    std::string File(const std::string& name) const { return (path / name).string(); }
    // chattr +i on every file here: even root cannot write them then.
    bool Immutable(bool on, const std::vector<std::string>& names = {}) const {
        bool all = true;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(path, ec)) {
            const std::string name = e.path().filename().string();
            if (!names.empty() && std::find(names.begin(), names.end(), name) == names.end()) continue;
            std::string cmd = std::string("chattr ") + (on ? "+i '" : "-i '") + e.path().string() + "' 2>/dev/null";
            all = std::system(cmd.c_str()) == 0 && all;
        }
        return all;
    }
};

bool IsRoot() { return geteuid() == 0; }

std::unique_ptr<SqliteStore> OpenOk(const std::string& path) {
    std::string error;
    auto s = SqliteStore::Open(path, &error);
    EXPECT_TRUE(s) << error;
    return s;
}

int Committed(const std::string& path, const char* key) {
    auto s = OpenOk(path);
    return s ? s->GetInt(key, -1) : -2;
}

// A cause of failure: set up around a profile with Coin 100 committed, break, later mend.
struct Cause {
    const char* name;
    const char* reason;  // what the player is told
    bool needsRoot;
    bool atOpen;  // bites when the file is opened, not while it is open
    std::function<bool(TempDir&, std::string& path)> prepare;  // false: cannot be made here
    std::function<void(TempDir&, const std::string& path)> breakIt, mend;
};

sqlite3* other = nullptr;  // the other program of the held-lock case

std::vector<Cause> Causes() {
    return {
        {"disk full", "the disk is full", true, false,
         [](TempDir& d, std::string& path) {
             if (mount("tmpfs", d.path.c_str(), "tmpfs", 0, "size=256k") != 0) return false;
             d.mounted = true;
             path = d.File("p.db");
             return true;
         },
         [](TempDir& d, const std::string&) {
             std::ofstream filler(d.File("filler"), std::ios::binary);
             std::string block(4096, 'f');
             while (filler.write(block.data(), std::streamsize(block.size())) && filler.flush()) {}
         },
         [](TempDir& d, const std::string&) { fs::remove(d.File("filler")); }},
        {"read-only file", "the profile file is read-only", true, true,
         [](TempDir& d, std::string& path) { path = d.File("p.db"); return true; },
         [](TempDir& d, const std::string&) { d.Immutable(true, {"p.db"}); },
         [](TempDir& d, const std::string&) { d.Immutable(false); }},
        {"unwritable -wal and -shm", "the profile's -wal or -shm file cannot be written", true, true,
         [](TempDir& d, std::string& path) { path = d.File("p.db"); return true; },
         [](TempDir& d, const std::string& path) {
             for (const char* side : {"-wal", "-shm"}) std::ofstream(path + side).flush();
             d.Immutable(true, {"p.db-wal", "p.db-shm"});
         },
         [](TempDir& d, const std::string&) { d.Immutable(false); }},
        {"held write lock", "another program is writing the profile", false, false,
         [](TempDir& d, std::string& path) { path = d.File("p.db"); return true; },
         [](TempDir&, const std::string& path) {
             sqlite3_open(path.c_str(), &other);
             sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
         },
         [](TempDir&, const std::string&) {
             sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
             sqlite3_close(other);
             other = nullptr;
         }},
    };
}

// Fault pinned: every one of these used to drop writes with nothing but a log line, and the
// game showed values the next start did not have.
TEST(StoreFailure, EachCauseIsReportedRetriedAndLosesNothingCommitted) {
    for (const Cause& cause : Causes()) {
        SCOPED_TRACE(cause.name);
        if (cause.needsRoot && !IsRoot()) continue;
        TempDir dir;
        std::string path;
        if (!cause.prepare(dir, path)) continue;
        auto s = OpenOk(path);
        ASSERT_TRUE(s);
        s->SetInt("Coin", 100);
        if (cause.atOpen) {
            s.reset();
            cause.breakIt(dir, path);
            s = OpenOk(path);
            ASSERT_TRUE(s);
        } else {
            cause.breakIt(dir, path);
        }
        s->SetInt("Coin", 150);
        {
            const StoreTransaction action(*s);
            s->SetInt("Coin", 175);
            s->SetInt("Gem", 20);
        }
        EXPECT_EQ(s->GetInt("Coin"), 175) << "the game goes on with its values";
        EXPECT_TRUE(s->Unsaved());
        ASSERT_FALSE(s->SaveProblem().empty());
        EXPECT_EQ(s->SaveProblem(), cause.reason);
        for (int i = 0; i < 3 * SqliteStore::kRetryPolls; ++i) s->Poll();  // retries fail quietly
        EXPECT_TRUE(s->Unsaved());
        EXPECT_EQ(Committed(path, "Coin"), 100) << "a second start holds what was last saved";

        cause.mend(dir, path);  // the player frees the disk, the file, the lock: the next retry saves
        for (int i = 0; i < SqliteStore::kRetryPolls && s->Unsaved(); ++i) s->Poll();
        EXPECT_FALSE(s->Unsaved()) << s->SaveProblem();
        EXPECT_EQ(s->SaveProblem(), "");
        s.reset();
        EXPECT_EQ(Committed(path, "Coin"), 175);
        EXPECT_EQ(Committed(path, "Gem"), 20);
    }
}

TEST(StoreFailure, NestedTransactionsLandOnlyAtTheOutermostCommit) {
    TempDir dir;
    const std::string path = dir.File("p.db");
    auto s = OpenOk(path);
    int commits = 0;
    s->SetAfterCommit([&] { ++commits; });
    s->SetInt("Coin", 1);
    EXPECT_EQ(commits, 1);
    {
        const StoreTransaction outer(*s);
        s->SetInt("Coin", 2);
        {
            const StoreTransaction inner(*s);
            s->SetInt("Gem", 3);
            s->DeleteKey("Bean");
        }
        EXPECT_EQ(commits, 1) << "an inner commit folds into the outer one";
        EXPECT_EQ(Committed(path, "Coin"), 1);
        s->SetInt("Bean", 4);
    }
    EXPECT_EQ(commits, 2);
    EXPECT_EQ(Committed(path, "Coin"), 2);
    EXPECT_EQ(Committed(path, "Gem"), 3);
    EXPECT_EQ(Committed(path, "Bean"), 4);
}

TEST(StoreFailure, AnActionCutShortLeavesTheFileAsBeforeIt) {
    TempDir dir;
    const std::string path = dir.File("p.db");
    {
        auto s = OpenOk(path);
        s->SetInt("Coin", 500);
        s->Begin();
        s->SetInt("Coin", 0);
        s->SetInt("UnlockHero2", 1);
        s->Abandon();  // the process dies inside the action
    }
    EXPECT_EQ(Committed(path, "Coin"), 500);
    EXPECT_EQ(Committed(path, "UnlockHero2"), -1);
}

TEST(StoreFailure, InMemoryAndUriNamesAreRefused) {
    for (const char* name : {":memory:", "file:profile.db", "FILE:/tmp/x.db?mode=memory", ""}) {
        SCOPED_TRACE(name);
        std::string error;
        EXPECT_FALSE(SqliteStore::Open(name, &error));
        EXPECT_NE(error.find("refusing the profile path"), std::string::npos) << error;
    }
}

TEST(StoreFailure, ASecondLockOnOneProfileIsRefusedUntilTheFirstEnds) {
    TempDir dir;
    const std::string path = dir.File("p.db");
    std::string error;
    auto first = ProfileLock::Take(path, &error);
    ASSERT_TRUE(first) << error;
    // flock belongs to the open file, so a second open in this process stands for a second game.
    EXPECT_FALSE(ProfileLock::Take(path, &error));
    EXPECT_NE(error.find(path), std::string::npos);
    EXPECT_NE(error.find("already in use"), std::string::npos);
    first.reset();
    EXPECT_TRUE(ProfileLock::Take(path, &error)) << error;
}

}  // namespace
