#pragma once
// One game process walked through the automation driver, as a player would: the helpers the
// end-to-end suites share (finding, clicking, stepping, fighting a battle).
// Sections: fixture and helpers, fighting.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace e2e {
using Json = nlohmann::json;

constexpr const char* kClock = "2026-12-23T10:00:00";
constexpr int kToday = 23;  // the clock's day of the month
constexpr int kSplash = 0, kHome = 1, kHero = 3, kLevelMap = 4, kBattle = 5;
constexpr int kFightFrames = 60 * 60 * 4;  // far more than a won or lost first level takes

inline Json HeroCatalogue() {
    std::ifstream in(std::string(KICLASH_SOURCE_DIR) + "/data/heroes.json");
    return Json::parse(in, nullptr, false);
}

class Session {
public:
    explicit Session(const std::string& ads)
        : game({"--headless", "--automation", "--profile", profile.path(), "--clock", kClock, "--seed", "11", "--ads",
                ads}) {}
    // A launch of the game on a profile kept elsewhere, at a clock of its own.
    Session(const std::string& profilePath, const std::string& clock, const std::string& ads)
        : game({"--headless", "--automation", "--profile", profilePath, "--clock", clock, "--seed", "11", "--ads", ads}) {}

    Json Cmd(const Json& c) { return game.Command(c); }
    int Int(const std::string& key) { return Cmd({{"cmd", "pref_get"}, {"key", key}}).value("int", INT32_MIN); }
    bool Has(const std::string& key) { return Cmd({{"cmd", "pref_get"}, {"key", key}}).value("exists", false); }
    float Float(const std::string& key) { return Cmd({{"cmd", "pref_get"}, {"key", key}}).value("float", -1.0f); }
    Json Find(const std::string& name) { return Cmd({{"cmd", "find"}, {"name", name}}); }
    // Shown when any object of that name is (the old and the new scene may both hold one).
    bool Shown(const std::string& name) {
        Json f = Find(name);
        if (!f.contains("candidates")) return f.value("active", false);
        const std::string tail = "/" + name;
        const Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"]) {
            const std::string path = o["path"];
            const bool named = path == name || (path.size() > tail.size() && path.ends_with(tail));
            if (named && o["active"].get<bool>()) return true;
        }
        return false;
    }
    std::string Text(const std::string& name) {
        Json f = Find(name);
        return f.contains("text") && f["text"].is_string() ? f["text"].get<std::string>() : "<no text>";
    }
    int Scene() { return Cmd({{"cmd", "scene"}}).value("scene", -1); }
    float TimeScale() { return Cmd({{"cmd", "scene"}}).value("timeScale", -1.0f); }
    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    bool Click(const std::string& name) { return Cmd({{"cmd", "click"}, {"name", name}}).value("ok", false); }

    // Steps in short strides until pred holds; false when it never did within maxFrames.
    template <class Pred>
    bool StepUntil(Pred pred, int maxFrames, int stride = 10) {
        for (int f = 0; f <= maxFrames; f += stride) {
            if (pred()) return true;
            Step(stride);
        }
        return pred();
    }
    bool StepUntilScene(int scene) {
        return StepUntil([&] { return Scene() == scene && !Shown("Load"); }, 60 * 30);
    }
    std::optional<std::string> AdShowing() {
        Json s = Cmd({{"cmd", "ad"}, {"action", "state"}});
        if (!s["showing"].is_string()) return std::nullopt;
        return s["showing"].get<std::string>();
    }
    // The advert a tap asked for comes once the fingers have been still for half a second.
    std::string AdComes() {
        StepUntil([&] { return AdShowing().has_value(); }, 60, 5);
        return AdShowing().value_or("none");
    }
    // Full-screen ads cover the menus: the player waits out the countdown and closes them.
    void CloseAnyAd() {
        if (!AdShowing()) return;
        Step(60 * 6);
        Cmd({{"cmd", "ad"}, {"action", "close"}});
        Step(60);
    }

    // Canvas pixels of a world point: the battle camera shows 200 px a unit, y up.
    std::pair<double, double> ScreenOf(double wx, double wy) {
        Json cam = Find("Main Camera")["world"];
        return {960 + (wx - cam[0].get<double>()) * 200, 540 - (wy - cam[1].get<double>()) * 200};
    }
    // A tap on the pad: the hero heads for one unit below the touched point.
    void PadTap(double wx, double wy) {
        auto [x, y] = ScreenOf(wx, wy + 1);
        Cmd({{"cmd", "pointer"}, {"action", "down"}, {"x", x}, {"y", y}});
        Cmd({{"cmd", "pointer"}, {"action", "up"}, {"x", x}, {"y", y}});
    }
    std::vector<std::string> LiveBosses() {
        static const std::regex boss("Battle/BossController/boss_[0-9]+");
        std::vector<std::string> out;
        const Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"])
            if (o["active"].get<bool>() && std::regex_match(o["path"].get<std::string>(), boss)) out.push_back(o["path"]);
        return out;
    }
    Json Fighter() {
        const Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"]) {
            std::string p = o["path"];
            if (o["active"].get<bool>() && p.rfind("Battle/PlayerController/fighter_", 0) == 0 &&
                p.find('/', 32) == std::string::npos)
                return Find(p);
        }
        return nullptr;
    }

    // ------------------------------------------------------------ fighting

    // Drives the hero along the lane of the first live boss with the pad; with `shoot` it also
    // presses the skill buttons from the strongest down, and with `beans` eats a bean when the
    // KI runs low. Returns the panel that ended it.
    std::string Fight(bool shoot, bool beans = false) {
        int skill = 4;
        for (int f = 0; f < kFightFrames; f += 20) {
            if (Shown("PanelCanvas/Win")) return "Win";
            if (Shown("PanelCanvas/Lose")) return "Lose";
            if (beans && Find("Canvas/KIBar/ContentKI").value("fill", 1.0) < 0.1) Click("UseBeanButton");
            if (auto bosses = LiveBosses(); !bosses.empty()) {
                Json b = Find(bosses.front());
                if (b["world"].is_array()) PadTap(-3.0, b["world"][1].get<double>());
            }
            if (shoot) {
                Click("CastSkill_" + std::to_string(skill));
                skill = skill == 0 ? 4 : skill - 1;
            }
            Step(18);
        }
        return "neither";
    }

    TempProfile profile;
    GameProcess game;
};

}  // namespace e2e
