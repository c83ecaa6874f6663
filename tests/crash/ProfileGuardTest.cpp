// The game as a process around its profile: one game per profile, a failed save that the
// automation reply and the exit status report, a profile removed while playing written back,
// a clean stop on SIGTERM, SIGINT and SIGHUP even inside a long step, and a click whose
// operation destroys the clicked button.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

struct Profile {
    TempDir dir{"guard"};
    std::string path = dir.File("profile.db");
};
std::vector<std::string> Automation(const std::string& profile) {
    return {"--headless", "--automation", "--seed", "3", "--clock", "2026-05-05T12:00:00", "--profile", profile};
}

Json Ask(GameProcess& game, const Json& cmd) {
    if (!game.Send(cmd.dump())) return nullptr;
    return Json::parse(game.ReadLine().value_or("null"), nullptr, false);
}

int StoredCoin(const std::string& path) {
    std::string error;
    auto s = SqliteStore::Open(path, &error);
    EXPECT_TRUE(s) << error;
    return s ? s->GetInt("Coin", -1) : -2;
}

// Fault pinned: two games on one profile both paid the same daily reward and one's earnings
// vanished; now the second is turned away before it reads anything.
TEST(ProfileGuard, ASecondGameOnAProfileInUseIsTurnedAway) {
    Profile p;
    GameProcess first(Automation(p.path));
    ASSERT_EQ(Ask(first, {{"cmd", "step"}, {"frames", 1}})["ok"], true);
    std::string errors;
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "5", "--profile", p.path}, &errors), 1);
    EXPECT_NE(errors.find(p.path), std::string::npos) << errors;
    EXPECT_NE(errors.find("already in use"), std::string::npos) << errors;
    EXPECT_EQ(Ask(first, {{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "5", "--profile", p.path}, &errors), 0) << errors;
}

// Fault pinned: with another program holding the write lock every write froze the game 2 s,
// was dropped, and the run still ended with status 0.
TEST(ProfileGuard, ASaveThatFailsFailsItsCommandAndTheRun) {
    for (bool releasedInTime : {false, true}) {
        SCOPED_TRACE(releasedInTime ? "lock released before the end" : "lock held to the end");
        Profile p;
        {
            GameProcess setup(Automation(p.path));
            ASSERT_EQ(Ask(setup, {{"cmd", "pref_set"}, {"key", "Coin"}, {"int", 300}})["ok"], true);
            Ask(setup, {{"cmd", "quit"}});
            ASSERT_EQ(setup.Wait(), 0);
        }
        GameProcess game(Automation(p.path));
        ASSERT_EQ(Ask(game, {{"cmd", "step"}, {"frames", 1}})["ok"], true);
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(p.path.c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        Json r = Ask(game, {{"cmd", "pref_set"}, {"key", "Coin"}, {"int", 777}});
        EXPECT_EQ(r["ok"], false) << r.dump();
        EXPECT_EQ(r.value("error", ""), "progress cannot be saved: another program is writing the profile");
        EXPECT_EQ(Ask(game, {{"cmd", "pref_get"}, {"key", "Coin"}})["int"], 777) << "the game goes on";
        Json stepped = Ask(game, {{"cmd", "step"}, {"frames", 120}});  // the background retries fail too
        EXPECT_EQ(stepped["ok"], false) << stepped.dump();
        if (releasedInTime) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            EXPECT_EQ(Ask(game, {{"cmd", "step"}, {"frames", 120}})["ok"], true) << "a retry saved it";
        }
        Ask(game, {{"cmd", "quit"}});
        const int status = game.Wait();
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
        if (releasedInTime) {
            EXPECT_EQ(status, 0) << game.Errors();
            EXPECT_EQ(StoredCoin(p.path), 777);
        } else {
            EXPECT_EQ(status, 1) << game.Errors();
            EXPECT_NE(game.Errors().find("progress could not be saved"), std::string::npos) << game.Errors();
            EXPECT_EQ(StoredCoin(p.path), 300) << "the next start holds what was last saved";
        }
    }
}

// Faults pinned: a stop signal left a headless run going (SDL turned it into an event nobody
// pumped) and a long step ran to its end; a windowed run then crashed on its way out when
// stdin closed under the reader thread it had left behind. SIGHUP (a closed terminal, a
// logout) killed the game at once.
TEST(ProfileGuard, StopSignalsEndTheRunCleanlyEvenInsideALongStep) {
    for (bool windowed : {false, true})
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(std::string(strsignal(sig)) + (windowed ? ", windowed" : ", headless"));
        Profile p;
        std::vector<std::string> flags = Automation(p.path);
        if (windowed) flags.erase(flags.begin());  // "--headless"
        GameProcess game(flags);
        ASSERT_EQ(Ask(game, {{"cmd", "pref_set"}, {"key", "Coin"}, {"int", 4321}})["ok"], true);
        ASSERT_TRUE(game.Send(Json({{"cmd", "step"}, {"frames", 10000000}}).dump()));
        usleep(300 * 1000);  // well inside the step: ten million frames take minutes
        game.Signal(sig);
        Json r = Json::parse(game.ReadLine().value_or("null"), nullptr, false);
        ASSERT_TRUE(r.is_object()) << "the step answers as it ends";
        EXPECT_LT(r.value("frame", int64_t(0)), 10000000);
        EXPECT_EQ(game.Wait(), 0) << game.Errors();
        EXPECT_FALSE(fs::exists(p.path + "-wal")) << "the profile was closed, its log folded back";
        EXPECT_EQ(StoredCoin(p.path), 4321);
    }
}

// Fault pinned: the profile removed while playing (the file or its folder) went unnoticed: the
// next claim replied ok, nothing was said, the run ended with 0 and nothing was on disk.
TEST(ProfileGuard, AProfileRemovedWhilePlayingIsWrittenBackAndSaid) {
    for (bool folder : {false, true}) {
        SCOPED_TRACE(folder ? "its folder removed" : "the file removed");
        TempDir dir("removed");
        const std::string saves = dir.File("saves"), path = saves + "/profile.db";
        fs::create_directories(saves);
        GameProcess game(Automation(path));
        ASSERT_EQ(Ask(game, {{"cmd", "step"}, {"frames", 420}})["scene"], 1) << "home, the daily popup open";
        for (int i = 0; i < 3 && Ask(game, {{"cmd", "ad"}, {"action", "close"}})["ok"] == true; ++i)
            Ask(game, {{"cmd", "step"}, {"frames", 10}});  // the start-up advert
        if (folder)
            fs::remove_all(saves);
        else
            fs::remove(path);
        Json r = Ask(game, {{"cmd", "click"}, {"name", "ButtonComfirm"}});
        EXPECT_EQ(r["ok"], true) << r.dump();
        Ask(game, {{"cmd", "step"}, {"frames", 2}});
        Json banner = Ask(game, {{"cmd", "find"}, {"name", "Belowtext"}});
        EXPECT_NE(banner.value("text", "").find("written back"), std::string::npos) << banner.dump();
        Ask(game, {{"cmd", "quit"}});
        EXPECT_EQ(game.Wait(), 0) << game.Errors();
        std::string error;
        auto s = SqliteStore::Open(path, &error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->GetInt("AmountGotDaily"), 1) << "the claim";
        EXPECT_TRUE(s->HasKey("RedNotiHero")) << "and what was saved before it";
        EXPECT_GT(s->GetInt("Coin"), 200);
    }
}

// Fault pinned: the click reply read the path of the button its own press had destroyed (the
// ad's close button), which aborted the game.
TEST(ProfileGuard, AClickWhoseOperationDestroysTheButtonIsAnsweredSafely) {
    Profile p;
    std::vector<std::string> flags = Automation(p.path);
    flags.insert(flags.end(), {"--ads", "fill"});
    GameProcess game(flags);
    // Not the profile's first launch, and no app-open advert for hours: the start brings one.
    Ask(game, {{"cmd", "pref_set"}, {"key", "AdLastAppOpen"}, {"int", 0}});
    bool shown = false;
    for (int i = 0; i < 100 && !shown; ++i) {
        Ask(game, {{"cmd", "step"}, {"frames", 12}});
        Json close = Ask(game, {{"cmd", "find"}, {"name", "AdClose"}});
        shown = close.value("found", false) && close.value("active", false);
    }
    ASSERT_TRUE(shown) << "no ad with its close button came up";
    Json r = Ask(game, {{"cmd", "click"}, {"name", "AdClose"}});
    ASSERT_TRUE(r.is_object()) << "the game answered";
    EXPECT_EQ(r["ok"], true) << r.dump();
    EXPECT_NE(r.value("hit", Json()).dump().find("AdClose"), std::string::npos) << r.dump();
    EXPECT_EQ(Ask(game, {{"cmd", "ad"}, {"action", "state"}})["showing"], nullptr);
    Ask(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0) << game.Errors();
}

// Fault pinned: a screenshot cut short by a full disk replied ok:true.
TEST(ProfileGuard, AScreenshotThatCouldNotBeWrittenRepliesNotOk) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to mount a small filesystem";
    Profile p;
    const std::string small = p.dir.File("small");
    fs::create_directories(small);
    ASSERT_EQ(mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k"), 0);
    {
        std::ofstream filler(small + "/filler", std::ios::binary);
        const std::string block(60 * 1024, 'f');
        filler.write(block.data(), std::streamsize(block.size()));
    }
    GameProcess game(Automation(p.path));
    Ask(game, {{"cmd", "step"}, {"frames", 2}});
    Json r = Ask(game, {{"cmd", "screenshot"}, {"file", small + "/shot.png"}});
    EXPECT_EQ(r["ok"], false) << r.dump();
    EXPECT_NE(r.value("error", "").find("shot.png"), std::string::npos) << r.dump();
    EXPECT_EQ(Ask(game, {{"cmd", "screenshot"}, {"file", p.dir.File("shot.png")}})["ok"], true) << "room elsewhere";
    Ask(game, {{"cmd", "quit"}});
    EXPECT_EQ(game.Wait(), 0);
    umount2(small.c_str(), MNT_DETACH);
}

}  // namespace
