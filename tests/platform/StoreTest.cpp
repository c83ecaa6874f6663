// The profile stores: typed values, durability across a killed process, damaged files kept.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;

namespace {


// Runs one set of typed reads and writes against a memory store and an SQLite file, then takes the
// SQLite store through reopening, a killed writer, damaged files and a bad path. Durability is
// judged by opening the same path a second time, so what counts is what reached the file. The
// shared checks need a store that has no Coin key yet.
template <class Store>
void ExpectTypedValues(Store& s) {
    EXPECT_FALSE(s.HasKey("Coin"));
    EXPECT_EQ(s.GetInt("Coin"), 0);
    EXPECT_EQ(s.GetInt("Coin", 7), 7);
    s.SetInt("Coin", 200);
    s.SetFloat("Music", 0.5f);
    EXPECT_TRUE(s.HasKey("Coin"));
    EXPECT_EQ(s.GetInt("Coin"), 200);
    EXPECT_FLOAT_EQ(s.GetFloat("Music"), 0.5f);
    EXPECT_EQ(s.GetInt("Music", -1), -1);  // a float key read as an integer gives the default
    // The lowest int32 is written as a subtraction because 2147483648 alone does not fit a 32-bit
    // int literal.
    s.SetInt("Coin", -2147483647 - 1);
    EXPECT_EQ(s.GetInt("Coin"), -2147483647 - 1);
    s.DeleteKey("Coin");
    EXPECT_FALSE(s.HasKey("Coin"));
}

TEST(Store, MemoryAndSqliteStoresKeepTypedValues) {
    MemoryStore memory;
    ExpectTypedValues(memory);
    TempDir dir("store");
    std::string error;
    auto sqlite = SqliteStore::Open(dir.File("p.db"), &error);
    ASSERT_TRUE(sqlite) << error;
    ExpectTypedValues(*sqlite);
}

TEST(Store, ValuesSurviveReopening) {
    TempDir dir("store");
    std::string error;
    {
        auto s = SqliteStore::Open(dir.File("p.db"), &error);
        s->SetInt("Gem", 15);
        s->SetFloat("Sound", 0.25f);
    }
    // The block above has destroyed the first store, so these values can come only from the file.
    auto s = SqliteStore::Open(dir.File("p.db"), &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->GetInt("Gem"), 15);
    EXPECT_FLOAT_EQ(s->GetFloat("Sound"), 0.25f);
}

TEST(Store, EveryCommittedWriteSurvivesAProcessKilledMidWrite) {
    TempDir dir("store");
    std::string path = dir.File("p.db");
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child ends by _exit or SIGKILL, so it never returns into the test runner or runs exit
    // handlers inherited from the parent.
    if (child == 0) {
        close(pipefd[0]);
        std::string error;
        auto s = SqliteStore::Open(path, &error);
        if (!s) _exit(3);
        for (int i = 1;; ++i) {
            s->SetInt("Counter", i);
            s->SetInt("Key" + std::to_string(i % 50), i);
            // Report only after both writes returned: they are committed.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(4);
        }
    }
    // If the parent kept its copy of the write end, read would see no end of file after the
    // child's death and the draining loop would hang.
    close(pipefd[1]);
    int last = 0, got = 0;
    while (last < 400 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    kill(child, SIGKILL);
    while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;  // reports sent before death
    close(pipefd[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child that left by _exit(3) or _exit(4) was not signalled, so a failed open or report ends
    // the test here.
    ASSERT_TRUE(WIFSIGNALED(status));

    std::string error;
    auto s = SqliteStore::Open(path, &error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->IntegrityCheck(), "ok");
    EXPECT_TRUE(s->movedAside().empty());
    EXPECT_GE(s->GetInt("Counter"), last);
    // The child may have committed one round past its last report, hence "at least". The last 50
    // numbers meet each key once: with last = 400, i runs from 351 to 400 and Key1 holds 351, or
    // 401 if that round was begun.
    for (int i = std::max(1, last - 49); i <= last; ++i) EXPECT_GE(s->GetInt("Key" + std::to_string(i % 50)), i);
}

TEST(Store, ADamagedFileIsMovedAsideNeverOverwrittenAndAFreshStoreStarts) {
    TempDir dir("store");
    std::string path = dir.File("p.db");
    const std::string garbage(4096, 'x');
    for (int round = 0; round < 2; ++round) {  // the second damage must not overwrite the first
        { std::ofstream(path, std::ios::binary) << garbage; }
        // Cleared each round so that the message found below cannot be the one from the round
        // before.
        Log::Clear();
        std::string error;
        auto s = SqliteStore::Open(path, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_FALSE(s->HasKey("Coin"));
        s->SetInt("Coin", 1);
        ASSERT_FALSE(s->movedAside().empty());
        // Read after the fresh store has taken a write, which shows that the write did not reach
        // the moved file.
        std::ifstream aside(s->movedAside(), std::ios::binary);
        std::string kept((std::istreambuf_iterator<char>(aside)), {});
        EXPECT_EQ(kept, garbage);
        EXPECT_TRUE(Log::Contains("was damaged"));
    }
    int asideFiles = 0;
    for (const auto& e : fs::directory_iterator(dir.path))
        if (e.path().filename().string().find(".damaged-") != std::string::npos &&
            e.path().extension() != ".db-wal" && e.path().string().find("-wal") == std::string::npos &&
            e.path().string().find("-shm") == std::string::npos)
            ++asideFiles;
    EXPECT_EQ(asideFiles, 2);
}

TEST(Store, APathThatCannotBeOpenedIsAClearError) {
    std::string error;
    auto s = SqliteStore::Open("/nonexistent-dir/profile.db", &error);
    EXPECT_FALSE(s);
    EXPECT_NE(error.find("/nonexistent-dir/profile.db"), std::string::npos);
}

}  // namespace
