// Nothing shown is lost. Each player action that spends something and then shows its reward
// (a free gift's video and its cooldown, a shop video and its cooldown, a spin's turn and its
// prize, the spin's video turn, the victory's video and its 600 coins) runs again and again
// on a fresh profile of the real game, which is killed right after each disk write of the
// action in turn, and once more with the reward on screen by every way a game can end. Each
// profile left behind holds the action not begun, its cost with the reward owed, or its cost
// with the reward paid; and the next start pays what was owed, once, and says so.
// Sections: the session, fighting, the actions, judging a profile, the campaign.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempDir.h"
#include "platform/SqliteStore.h"

namespace {

using Json = nlohmann::json;
using Values = std::map<std::string, int>;

constexpr const char* kClock = "2026-05-05T12:00:00";
constexpr int kHome = 1, kShop = 2, kLevelMap = 4, kBattle = 5;

// Every key the judging reads.
const std::vector<std::string> kKeys{"Coin",       "Gem",       "Bean",      "NumberSpin", "NumberVideo", "StatusSpin",
                                     "Status0",    "StatusShop0", "OwedFree0", "OwedShop0", "OwedSpin0",  "OwedSpin1",
                                     "OwedSpin2",  "OwedSpin3", "OwedVictory"};

// ---------------------------------------------------------------- the session

class Session {
public:
    explicit Session(const std::string& profile)
        : game_({"--headless", "--automation", "--profile", profile, "--clock", kClock, "--seed", "5", "--ads", "fill"}) {}

    // The reply; an empty object once the game has died.
    Json Cmd(const Json& c) {
        if (dead_) return Json::object();
        auto line = game_.Send(c.dump()) ? game_.ReadLine() : std::nullopt;
        if (!line) {
            dead_ = true;
            return Json::object();
        }
        Json reply = Json::parse(*line, nullptr, false);
        return reply.is_object() ? reply : Json::object();
    }
    bool dead() const { return dead_; }
    GameProcess& game() { return game_; }

    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    bool Click(const std::string& name) { return Cmd({{"cmd", "click"}, {"name", name}}).value("ok", false); }
    Json Find(const std::string& name) { return Cmd({{"cmd", "find"}, {"name", name}}); }
    bool Shown(const std::string& name) {
        Json f = Find(name);
        return f.is_object() && f.value("active", false);
    }
    std::string Text(const std::string& name) {
        Json f = Find(name);
        return f.is_object() && f["text"].is_string() ? f["text"].get<std::string>() : "";
    }
    int Scene() { return Cmd({{"cmd", "scene"}}).value("scene", -1); }
    int Saves() { return Cmd({{"cmd", "saves"}}).value("saves", -1); }
    Values Read() {
        Values v;
        for (const auto& key : kKeys) v[key] = Cmd({{"cmd", "pref_get"}, {"key", key}}).value("int", 0);
        return v;
    }
    bool AdShowing() {
        Json s = Cmd({{"cmd", "ad"}, {"action", "state"}});
        return s.is_object() && s["showing"].is_string();
    }
    void CloseAd() {
        StepUntil([&] { return AdShowing(); }, 60);  // the advert comes up once the finger has been still half a second
        Cmd({{"cmd", "ad"}, {"action", "close"}});
    }
    template <class Pred>
    bool StepUntil(Pred pred, int frames, int stride = 5) {
        for (int f = 0; f <= frames && !dead_; f += stride) {
            if (pred()) return true;
            Step(stride);
        }
        return !dead_ && pred();
    }
    bool StepUntilScene(int scene) {
        return StepUntil([&] { return Scene() == scene && !Shown("Load"); }, 60 * 30, 10);
    }

    // ------------------------------------------------------------ fighting

    // The hero follows the lane of the first live boss on the pad and fires its skills from
    // the strongest down, until a result panel shows.
    bool Win() {
        int skill = 4;
        for (int f = 0; f < 60 * 60 * 4 && !dead_; f += 20) {
            if (Shown("PanelCanvas/Win")) return true;
            if (Shown("PanelCanvas/Lose")) return false;
            if (auto boss = FirstBoss(); !boss.empty()) {
                Json b = Find(boss);
                if (b.is_object() && b["world"].is_array()) PadTap(-3.0, b["world"][1].get<double>());
            }
            Click("CastSkill_" + std::to_string(skill));
            skill = skill == 0 ? 4 : skill - 1;
            Step(18);
        }
        return false;
    }

private:
    std::string FirstBoss() {
        static const std::regex boss("Battle/BossController/boss_[0-9]+");
        const Json tree = Cmd({{"cmd", "tree"}});
        if (!tree.is_object()) return "";
        for (const auto& o : tree["objects"])
            if (o["active"].get<bool>() && std::regex_match(o["path"].get<std::string>(), boss)) return o["path"];
        return "";
    }
    // The battle camera shows 200 canvas pixels a unit, y up; the hero heads for one unit
    // below the touched point.
    void PadTap(double wx, double wy) {
        Json cam = Find("Main Camera")["world"];
        if (!cam.is_array()) return;
        const double x = 960 + (wx - cam[0].get<double>()) * 200, y = 540 - (wy + 1 - cam[1].get<double>()) * 200;
        Cmd({{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}});
        Cmd({{"cmd", "pointer"}, {"action", "up"}, {"x", x}, {"y", y}});
    }

    GameProcess game_;
    bool dead_ = false;
};

// Past the splash, with the day's reward claimed.
bool ToHome(Session& s) {
    if (!s.StepUntilScene(kHome)) return false;
    if (s.AdShowing()) s.CloseAd();
    if (s.Shown("DetailRewardDaily/Reward")) s.Click("ButtonComfirm");
    if (s.Shown("DetailRewardDaily")) s.Click("DetailRewardDaily/Card/BackButton");
    return s.Scene() == kHome;
}

// ---------------------------------------------------------------- the actions

struct Reward {
    std::string balance;  // the key the reward adds to
    int amount = 0;
    std::string owed;     // its ledger entry ("" when it is paid at once)
};

struct Action {
    const char* name;
    std::function<bool(Session&)> setup;       // from a fresh profile to just before the action
    std::function<bool(Session&)> showReward;  // up to the reward on screen (its popup, or the turn)
    std::function<void(Session&)> confirm;     // the popup's confirmation; nothing without one
    std::function<Reward(const Values& shown)> reward;  // read from the profile as it is shown
    // What the action spends, as the profile shows it; null when it spends nothing on disk.
    std::function<bool(const Values& base, const Values& now)> spent;
};

bool VideoUntil(Session& s, const std::string& button, const std::string& shown) {
    if (!s.Click(button)) return false;
    s.CloseAd();
    return s.StepUntil([&] { return s.Shown(shown); }, 90);
}

bool ThrowSpin(Session& s) {
    if (!s.Click("MouseUpPlay")) return false;  // a tap: a throw at the lowest power
    return s.StepUntil([&] { return s.Shown("SpinObject/Reward"); }, 60 * 20, 10);
}

Reward SpinPrize(const Values& v) {
    const char* balances[] = {"Coin", "Gem", "Bean", "NumberSpin"};
    for (int kind = 0; kind < 4; ++kind) {
        const std::string key = "OwedSpin" + std::to_string(kind);
        if (v.at(key) > 0) return {balances[kind], v.at(key), key};
    }
    return {};
}

std::vector<Action> Actions() {
    return {
        {"free gift", [](Session& s) { return ToHome(s) && s.Click("OpenFree"); },
         [](Session& s) { return VideoUntil(s, "FreeButton_0", "Free/Reward"); },
         [](Session& s) { s.Click("Free/Reward/Card/ConfirmButton"); },
         [](const Values&) { return Reward{"Coin", 300, "OwedFree0"}; },
         [](const Values&, const Values& v) { return v.at("Status0") == 1; }},
        {"shop video", [](Session& s) { return ToHome(s) && s.Click("ShopButton") && s.StepUntilScene(kShop); },
         [](Session& s) { return VideoUntil(s, "VideoButton_0", "PanelCanvas/Reward"); },
         [](Session& s) { s.Click("ConfirmVideoButton"); },
         [](const Values&) { return Reward{"Coin", 200, "OwedShop0"}; },
         [](const Values&, const Values& v) { return v.at("StatusShop0") == 1; }},
        {"spin", [](Session& s) { return ToHome(s) && s.Click("OpenSpin"); }, ThrowSpin,
         [](Session& s) { s.Click("SpinObject/Reward/Card/ConfirmButton"); }, SpinPrize,
         [](const Values& base, const Values& v) { return v.at("StatusSpin") != base.at("StatusSpin"); }},
        {"spin's video turn",
         [](Session& s) {
             return ToHome(s) && s.Click("OpenSpin") && ThrowSpin(s) && s.Click("SpinObject/Reward/Card/ConfirmButton");
         },
         [](Session& s) {
             if (!s.Click("MouseUpPlay")) return false;  // a video is on offer: the release asks for it
             s.CloseAd();
             return s.StepUntil([&] { return s.Text("NumberSpinText") == "x 1"; }, 90);
         },
         [](Session&) {}, [](const Values&) { return Reward{"NumberSpin", 1, ""}; },
         [](const Values&, const Values& v) { return v.at("StatusSpin") == 0; }},
        {"victory's video",
         [](Session& s) {
             if (!ToHome(s) || !s.Click("PlayButton") || !s.StepUntilScene(kLevelMap)) return false;
             if (!s.Click("LoadLevel_0") || !s.StepUntilScene(kBattle) || !s.Win()) return false;
             s.Step(120);
             if (s.AdShowing()) s.CloseAd();
             return s.Shown("Win/Card/RewardX2Button");
         },
         [](Session& s) { return VideoUntil(s, "Win/Card/RewardX2Button", "ConfirmRewardX2"); },
         [](Session& s) { s.Click("ConfirmRewardX2"); },
         [](const Values&) { return Reward{"Coin", 600, "OwedVictory"}; }, nullptr},
    };
}

// ---------------------------------------------------------------- judging a profile

enum class State { NotBegun, Owed, Paid };
const char* Name(State s) { return s == State::NotBegun ? "not begun" : s == State::Owed ? "owed" : "paid"; }

// The profile file as the next start finds it: it must open sound, as it was left.
Values ReadFile(const std::string& path, std::string* problem) {
    std::string error;
    auto store = SqliteStore::Open(path, &error);
    if (!store) {
        *problem = "the profile does not open: " + error;
        return {};
    }
    if (store->IntegrityCheck() != "ok" || !store->movedAside().empty()) *problem = "the profile is damaged";
    Values v;
    for (const auto& key : kKeys) v[key] = store->GetInt(key);
    return v;
}

// Which of the three whole states the profile holds, or why it holds none of them.
State Judge(const Action& a, const Reward& r, const Values& base, const Values& v, std::string* problem) {
    const int added = v.at(r.balance) - base.at(r.balance);
    const int owed = r.owed.empty() ? 0 : v.at(r.owed);
    const bool spent = a.spent ? a.spent(base, v) : (owed > 0 || added != 0);
    if (!spent) {
        if (owed != 0 || added != 0) *problem = "its reward without what it cost";
        return State::NotBegun;
    }
    if (owed == r.amount && added == 0) return State::Owed;
    if (owed == 0 && added == r.amount) return State::Paid;
    if (owed == 0 && added == 0) *problem = "its cost spent, its reward neither paid nor owed";
    else *problem = "owed " + std::to_string(owed) + " and paid " + std::to_string(added) + " of " + std::to_string(r.amount);
    return State::Paid;
}

std::string Describe(const Values& v) {
    std::string text;
    for (const auto& [k, value] : v) text += k + "=" + std::to_string(value) + " ";
    return text;
}

// The next start: what was owed is paid then, once, and said.
void ExpectNextStartPays(const Action& a, const Reward& r, const Values& base, State left, const std::string& path) {
    Session again(path);
    again.Step(3);
    const std::string banner = again.Text("Belowtext");
    const Values v = again.Read();
    again.Cmd({{"cmd", "quit"}});
    EXPECT_EQ(again.game().Wait(), 0) << again.game().Errors();
    std::string problem;
    const State now = Judge(a, r, base, v, &problem);
    EXPECT_EQ(problem, "") << Describe(v);
    EXPECT_EQ(now, left == State::NotBegun ? State::NotBegun : State::Paid) << Describe(v);
    if (left == State::Owed) {
        EXPECT_EQ(banner.rfind("Paid from your last game: ", 0), 0u) << "the start says what it paid: " << banner;
    }
}

// ---------------------------------------------------------------- the campaign

struct Counts {
    std::map<State, int> states;
    int runs = 0;
};

TEST(KillAtEveryWrite, NoKillLeavesACostWithoutItsRewardPaidOrOwed) {
    std::map<std::string, Counts> campaign;
    for (const Action& a : Actions()) {
        SCOPED_TRACE(a.name);
        Counts& counts = campaign[a.name];

        // The run whole, to learn where the action starts, what it pays and how many writes it makes.
        Values base, shown;
        int writes = 0;
        Reward reward;
        {
            TempDir dir("kill");
            Session s(dir.File("profile.db"));
            ASSERT_TRUE(a.setup(s)) << "the action's screen was not reached";
            base = s.Read();
            const int before = s.Saves();
            ASSERT_TRUE(a.showReward(s)) << "the reward was not shown";
            shown = s.Read();
            reward = a.reward(shown);
            ASSERT_GT(reward.amount, 0) << "the reward shown is owed: " << Describe(shown);
            // A prize of turns would land in the turns its throw used: the seed draws another.
            ASSERT_FALSE(a.spent && reward.owed.rfind("OwedSpin", 0) == 0 && reward.balance == "NumberSpin");
            a.confirm(s);
            s.Step(5);
            writes = s.Saves() - before;
            s.Cmd({{"cmd", "quit"}});
            ASSERT_EQ(s.game().Wait(), 0) << s.game().Errors();
        }
        ASSERT_GE(writes, 1);

        // Killed right after each of the action's writes.
        for (int k = 1; k <= writes; ++k) {
            SCOPED_TRACE("killed after write " + std::to_string(k) + " of " + std::to_string(writes));
            TempDir dir("kill");
            const std::string path = dir.File("profile.db");
            {
                Session s(path);
                ASSERT_TRUE(a.setup(s));
                ASSERT_EQ(s.Cmd({{"cmd", "crash_after_saves"}, {"count", k}}).value("ok", false), true);
                if (a.showReward(s)) a.confirm(s);
                s.Step(5);
                EXPECT_TRUE(s.dead()) << "the game was to die at that write";
                s.game().Kill();
            }
            std::string problem;
            const Values left = ReadFile(path, &problem);
            ASSERT_EQ(problem, "");
            const State state = Judge(a, reward, base, left, &problem);
            EXPECT_EQ(problem, "") << Describe(left);
            ++counts.states[state];
            ++counts.runs;
            ExpectNextStartPays(a, reward, base, state, path);
        }

        // The reward on screen, then the game ends: quit, a stop signal, a kill.
        const std::pair<const char*, int> ends[] = {
            {"quit", 0}, {"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}, {"SIGKILL", SIGKILL}};
        for (auto [how, sig] : ends) {
            SCOPED_TRACE(std::string("the reward on screen, then ") + how);
            TempDir dir("kill");
            const std::string path = dir.File("profile.db");
            {
                Session s(path);
                ASSERT_TRUE(a.setup(s));
                ASSERT_TRUE(a.showReward(s));
                if (sig == 0) s.Cmd({{"cmd", "quit"}});
                if (sig == SIGKILL) s.game().Kill();
                else if (sig != 0) s.game().Signal(sig);
                if (sig != SIGKILL) {
                    EXPECT_EQ(s.game().Wait(), 0) << s.game().Errors();
                }
            }
            std::string problem;
            const Values left = ReadFile(path, &problem);
            ASSERT_EQ(problem, "");
            const State state = Judge(a, reward, base, left, &problem);
            EXPECT_EQ(problem, "") << Describe(left);
            EXPECT_NE(state, State::NotBegun) << "a reward on screen is owed or paid: " << Describe(left);
            ++counts.states[state];
            ++counts.runs;
            ExpectNextStartPays(a, reward, base, state, path);
        }
    }
    for (const auto& [name, counts] : campaign) {
        std::string line = name + ": " + std::to_string(counts.runs) + " runs";
        for (const auto& [state, n] : counts.states) line += ", " + std::to_string(n) + " " + Name(state);
        std::printf("kill campaign: %s, none lost or in between\n", line.c_str());
        RecordProperty(name, line);
    }
}

}  // namespace
