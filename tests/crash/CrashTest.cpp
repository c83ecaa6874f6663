// Crash safety of the profile: the real game, headless on one profile, is killed with SIGKILL
// at a random frame through cooldowns, reward payments, purchases and victories, and started
// again each time. Before every restart the profile must open, pass its integrity check and
// hold every value the game last reported. A damaged profile is moved aside and reported; a
// profile location that cannot be written is a clear error and a non-zero exit.
// Sections: the session script, the checks, the kill loop, bad profile files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "platform/SqliteStore.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// ---------------------------------------------------------------- the session script

// Every key the sessions below write.
const std::vector<std::string> kKeys{"Coin",      "Gem",          "Bean",   "LevelUnlock",    "LevelSelect",
                                     "NumberHeroUnlock", "HeroActive", "IdHeroUnlock1", "UnlockHero1",
                                     "AmountGotDaily", "DayGotDailyLast", "Status0", "TimeLive0", "TimeNow0",
                                     "RedNotiFree", "RedNotiHero"};
constexpr int kChunk = 12;  // frames between two reports of every key

using Values = std::map<std::string, int>;

// One line a command; the game answers each with one line, in order.
struct Script {
    std::vector<std::string> lines;
    std::vector<std::string> keyOf;  // the key a pref_get line reads, else empty
    std::vector<int> groupEnd;       // index of the last line of each report of every key

    void Command(const Json& c) {
        lines.push_back(c.dump());
        keyOf.push_back(c["cmd"] == "pref_get" ? c["key"].get<std::string>() : std::string());
    }
    void Click(const std::string& name) { Command({{"cmd", "click"}, {"name", name}}); }
    void CloseAd() { Command({{"cmd", "ad"}, {"action", "close"}}); }
    // Frames in chunks, every key reported after each chunk.
    void Frames(int n) {
        for (int done = 0; done < n; done += kChunk) {
            Command({{"cmd", "step"}, {"frames", kChunk}});
            for (const auto& key : kKeys) Command({{"cmd", "pref_get"}, {"key", key}});
            groupEnd.push_back(int(lines.size()) - 1);
        }
    }
    std::string Text(size_t count) const {
        std::string text;
        for (size_t i = 0; i < count && i < lines.size(); ++i) text += lines[i] + "\n";
        return text;
    }
};

// The menus by hand: past the splash and the start-up ad, the daily reward, a free gift paid
// after its video (its cooldown starts), then a hero bought and made active in the roster.
Script MenusSession() {
    Script s;
    s.Frames(600);
    s.CloseAd();
    s.Frames(8);
    s.CloseAd();
    s.Frames(8);
    s.Click("ButtonComfirm");
    s.Frames(8);
    s.Click("DetailRewardDaily/Card/BackButton");
    s.Frames(8);
    s.Click("OpenFree");
    s.Frames(8);
    s.Click("FreeButton_0");
    s.Frames(360);
    s.CloseAd();
    s.Frames(90);
    s.Click("Free/Reward/Card/ConfirmButton");
    s.Frames(8);
    s.Click("CloseFree");
    s.Frames(8);
    s.Click("HeroButton");
    s.Frames(120);
    for (const char* hero : {"ChangeHero_1", "ChangeHero_2"}) {
        s.Click(hero);
        s.Frames(8);
        s.Click("MutiButton");  // "Buy" when the coins suffice
        s.Frames(8);
        s.Click("MutiButton");  // then "Active"
        s.Frames(8);
    }
    return s;
}

// The autoplay bot: home, the level map, the newest level, its victory and payment.
Script BattleSession() {
    Script s;
    s.Frames(2600);
    return s;
}

std::vector<std::string> Flags(const std::string& profile, int run, bool bot) {
    // A day further each run, so the daily reward and the cooldowns move on.
    char clock[32];
    std::snprintf(clock, sizeof clock, "2026-%02d-%02dT10:00:00", 1 + run / 28, 1 + run % 28);
    std::vector<std::string> flags{"--headless", "--automation", "--profile", profile, "--clock", clock,
                                   "--seed", std::to_string(100 + run), "--ads", "fill"};
    if (bot) flags.push_back("--autoplay");
    return flags;
}

// ---------------------------------------------------------------- the checks

std::string Describe(const Values& v) {
    std::string text;
    for (const auto& [k, value] : v) text += k + "=" + std::to_string(value) + " ";
    return text;
}

// What a killed run reported: the values of its last full report, and every value a key took
// in the replies after it (the kill can come between two replies of one report).
struct Reported {
    Values last;
    std::map<std::string, std::set<int>> later;
    int lastGroup = -1;   // index into Script::groupEnd of the last full report
    int replies = 0;      // replies read before the game died
};

Reported Read(const Script& s, const std::vector<std::string>& replies) {
    Reported r;
    r.replies = int(replies.size());
    Values current;
    for (size_t i = 0; i < replies.size(); ++i) {
        const std::string& key = s.keyOf[i];
        if (!key.empty()) {
            Json reply = Json::parse(replies[i], nullptr, false);
            if (reply.is_object() && reply.value("exists", false)) current[key] = reply["int"].get<int>();
        }
        for (size_t g = size_t(r.lastGroup + 1); g < s.groupEnd.size() && s.groupEnd[g] == int(i); ++g) {
            r.lastGroup = int(g);
            r.last = current;
            r.later.clear();
        }
        if (!key.empty() && current.count(key)) r.later[key].insert(current[key]);
    }
    return r;
}

// Opens the profile as the game will and reads every key; fails the test if it does not open
// or is not sound.
Values OpenAndCheck(const std::string& path, const std::string& context) {
    std::string error;
    auto store = SqliteStore::Open(path, &error);
    EXPECT_TRUE(store) << context << ": the profile does not open: " << error;
    if (!store) return {};
    EXPECT_EQ(store->IntegrityCheck(), "ok") << context;
    EXPECT_EQ(store->movedAside(), "") << context << ": a killed run left a profile that had to be moved aside";
    Values v;
    for (const auto& key : kKeys)
        if (store->HasKey(key)) v[key] = store->GetInt(key);
    return v;
}

void CopyProfile(const std::string& from, const std::string& to) {
    for (const char* side : {"", "-wal", "-shm"}) {
        fs::remove(to + side);
        if (fs::exists(from + side)) fs::copy_file(from + side, to + side);
    }
}

void RemoveProfile(const std::string& path) {
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
}

// Every value each key took from the last full report to the end of the next one, frame by
// frame, from a replay of the same commands on a copy of the profile the killed run started
// from (headless runs repeat exactly).
std::map<std::string, std::set<int>> Replay(const std::string& startCopy, int run, bool bot, const Script& s,
                                            int lastGroup) {
    const std::string path = startCopy + ".replay";
    CopyProfile(startCopy, path);
    std::map<std::string, std::set<int>> seen;
    {
        GameProcess game(Flags(path, run, bot));
        const size_t from = lastGroup >= 0 ? size_t(s.groupEnd[size_t(lastGroup)]) + 1 : 0;
        const size_t to = size_t(s.groupEnd[size_t(lastGroup + 1)]);
        auto ask = [&](const std::string& line) {
            game.Send(line);
            return Json::parse(game.ReadLine().value_or("{}"), nullptr, false);
        };
        const std::string prefix = s.Text(from);
        std::thread writer([&] { game.Write(prefix); });
        for (size_t i = 0; i < from; ++i) game.ReadLine();
        writer.join();
        for (size_t i = from; i <= to; ++i) {
            Json cmd = Json::parse(s.lines[i]);
            if (cmd["cmd"] == "pref_get") continue;
            const int frames = cmd["cmd"] == "step" ? cmd["frames"].get<int>() : 1;
            if (cmd["cmd"] != "step") ask(s.lines[i]);
            for (int f = 0; f < frames; ++f) {
                if (cmd["cmd"] == "step") ask(Json({{"cmd", "step"}, {"frames", 1}}).dump());
                for (const auto& key : kKeys) {
                    Json reply = ask(Json({{"cmd", "pref_get"}, {"key", key}}).dump());
                    if (reply.is_object() && reply.value("exists", false)) seen[key].insert(reply["int"].get<int>());
                }
            }
        }
    }
    RemoveProfile(path);
    return seen;
}

std::string TempPath(const std::string& tag) {
    return (fs::temp_directory_path() / ("kiclash-crash-" + std::to_string(getpid()) + "-" + tag)).string();
}

// ---------------------------------------------------------------- the kill loop

TEST(CrashSafety, ProfileSurvivesFiftyKillsAtRandomFrames) {
    const unsigned seed = std::getenv("CRASH_SEED") ? unsigned(std::stoul(std::getenv("CRASH_SEED"))) : 2026u;
    std::mt19937 random(seed);
    const std::string profile = TempPath("profile.db"), start = TempPath("start.db");
    RemoveProfile(profile);
    const Script menus = MenusSession(), battle = BattleSession();
    Reported previous;
    bool havePrevious = false;
    Values highest;  // the furthest each key got in any report, to see the session did its work
    int replays = 0;

    for (int run = 0; run < 50; ++run) {
        const std::string context = "seed " + std::to_string(seed) + ", run " + std::to_string(run);
        SCOPED_TRACE(context);
        const bool bot = run % 2 == 1;
        const Script& script = bot ? battle : menus;
        Values stored = OpenAndCheck(profile, context);
        if (havePrevious) {
            for (const auto& [key, value] : previous.last) {
                if (!stored.count(key)) {
                    ADD_FAILURE() << key << " was reported as " << value << " and is gone";
                    continue;
                }
                EXPECT_TRUE(stored[key] == value || previous.later[key].count(stored[key]))
                    << key << " was reported as " << value << ", the profile holds " << stored[key];
            }
        }
        CopyProfile(profile, start);

        // The kill lands while the game works through the commands after reply `killAt`.
        const int killAt = std::uniform_int_distribution<int>(1, int(script.lines.size()) - 1)(random);
        std::vector<std::string> replies;
        {
            GameProcess game(Flags(profile, run, bot));
            const std::string text = script.Text(script.lines.size());
            std::thread writer([&] { game.Write(text); });  // ends when the game dies
            while (int(replies.size()) < killAt) {
                auto line = game.ReadLine();
                if (!line) break;
                replies.push_back(*line);
            }
            game.Kill();
            writer.join();
            ASSERT_EQ(int(replies.size()), killAt) << "the game stopped answering";
            while (auto line = game.ReadLine()) replies.push_back(*line);  // written before it died
        }
        Reported now = Read(script, replies);
        // Frames after the last full report may have written values no reply showed: where the
        // profile differs from the report, learn those values from a replay.
        Values after = OpenAndCheck(profile, context + " (after the kill)");
        bool unexplained = false;
        for (const auto& [key, value] : now.last)
            if (after.count(key) && after[key] != value && !now.later[key].count(after[key])) unexplained = true;
        if (unexplained && now.lastGroup + 1 < int(script.groupEnd.size())) {
            ++replays;
            for (const auto& [key, values] : Replay(start, run, bot, script, now.lastGroup))
                now.later[key].insert(values.begin(), values.end());
        }
        for (const auto& [key, value] : now.last) highest[key] = std::max(highest[key], value);
        previous = now;
        havePrevious = now.lastGroup >= 0;
    }
    OpenAndCheck(profile, "after the last run");
    RemoveProfile(profile);
    RemoveProfile(start);

    // The runs went through what they were meant to: payments, a cooldown, a purchase, victories.
    EXPECT_GE(highest["AmountGotDaily"], 1) << "no daily reward was paid: " << Describe(highest);
    EXPECT_GE(highest["Status0"], 1) << "no free gift cooldown started: " << Describe(highest);
    EXPECT_GE(highest["NumberHeroUnlock"], 2) << "no hero was bought: " << Describe(highest);
    EXPECT_GE(highest["LevelUnlock"], 3) << "fewer than two victories: " << Describe(highest);
    RecordProperty("replays", replays);
}

// ---------------------------------------------------------------- bad profile files

TEST(CrashSafety, DamagedProfileIsMovedAsideAndReported) {
    const std::string profile = TempPath("damaged.db");
    RemoveProfile(profile);
    const std::string junk(8192, 'x');
    std::ofstream(profile, std::ios::binary) << junk;
    std::string errors;
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "5", "--profile", profile}, &errors), 0) << errors;
    EXPECT_NE(errors.find("was damaged"), std::string::npos) << errors;
    std::string aside;
    for (const auto& entry : fs::directory_iterator(fs::path(profile).parent_path()))
        if (entry.path().string().rfind(profile, 0) == 0 && entry.path().string() != profile &&
            entry.path().string().find("-wal") == std::string::npos && entry.path().string().find("-shm") == std::string::npos &&
            entry.path().extension() != ".lock")
            aside = entry.path().string();
    ASSERT_FALSE(aside.empty()) << "the damaged file was not kept";
    EXPECT_NE(errors.find(aside), std::string::npos) << "the report names where it went: " << errors;
    std::ifstream kept(aside, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), junk) << "the damaged file is kept as it was";
    ASSERT_TRUE(fs::exists(profile)) << "the game started a fresh profile";
    OpenAndCheck(profile, "the fresh profile");
    RemoveProfile(profile);
    RemoveProfile(aside);
}

TEST(CrashSafety, UnwritableProfileLocationIsAClearErrorAndAFailedExit) {
    const std::string file = TempPath("not-a-folder");
    std::ofstream(file) << "a file where the profile's folder should be";
    const std::string folder = TempPath("a-folder.db");
    fs::create_directories(folder);
    for (const std::string& profile : {file + "/profile.db", folder}) {
        SCOPED_TRACE(profile);
        std::string errors;
        EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "5", "--profile", profile}, &errors), 1);
        EXPECT_NE(errors.find("cannot open the profile " + profile), std::string::npos) << errors;
    }
    fs::remove(file);
    fs::remove_all(folder);
}

}  // namespace
