// Two thumbs at once, end to end: one pointer holds the pad and steers the hero along the boss's
// lane while a second pointer taps the skill buttons, until level 1 is won. On a 19.5:9 phone
// shape, so the bosses enter and roam across the wider view too.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

constexpr int kHome = 1, kLevelMap = 4, kBattle = 5;
constexpr int kPadFinger = 1, kSkillFinger = 2;

class TwoThumbs : public ::testing::Test {
protected:
    TempProfile profile;
    GameProcess game{{"--headless", "--automation", "--profile", profile.path(), "--clock", "2026-12-23T10:00:00",
                      "--seed", "11", "--ads", "nofill", "--window", "2340x1080"}};
    double width = 1920;

    Json Cmd(const Json& c) { return game.Command(c); }
    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    Json Find(const std::string& name) { return Cmd({{"cmd", "find"}, {"name", name}}); }
    bool Shown(const std::string& name) { return Find(name).value("active", false); }
    bool ReachScene(int scene) {
        for (int f = 0; f < 60 * 40; f += 20) {
            if (Cmd({{"cmd", "scene"}}).value("scene", -1) == scene && !Shown("Canvas/Load")) return true;
            Step(20);
        }
        return false;
    }
    Json Finger(const char* action, int id, double x, double y) {
        return Cmd({{"cmd", "pointer"}, {"action", action}, {"id", id}, {"x", x}, {"y", y}});
    }
    // Canvas pixels of a world point: 200 a unit, the camera at the centre.
    std::pair<double, double> ScreenOf(double wx, double wy) {
        Json cam = Find("Main Camera")["world"];
        return {width / 2 + (wx - cam[0].get<double>()) * 200, 540 - (wy - cam[1].get<double>()) * 200};
    }
    std::pair<double, double> Centre(const std::string& button) {
        Json r = Find(button)["screen"];
        return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
    }
    std::optional<double> FirstBossY() {
        static const std::regex boss("Battle/BossController/boss_[0-9]+");
        const Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"])
            if (o["active"].get<bool>() && std::regex_match(o["path"].get<std::string>(), boss))
                if (Json b = Find(o["path"]); b["world"].is_array()) return b["world"][1].get<double>();
        return std::nullopt;
    }
    double Ki() { return Find("ContentKI").value("fill", -1.0); }
};

TEST_F(TwoThumbs, PadHeldByOneFingerWhileAnotherCastsWinsLevelOne) {
    width = Cmd({{"cmd", "screen"}})["width"].get<double>();
    ASSERT_EQ(width, 2340);
    ASSERT_TRUE(ReachScene(kHome));
    for (int f = 0; f < 300 && !Shown("DetailRewardDaily/Reward"); f += 10) Step(10);
    Cmd({{"cmd", "click"}, {"name", "ButtonComfirm"}});
    Cmd({{"cmd", "click"}, {"name", "DetailRewardDaily/Card/BackButton"}});
    ASSERT_EQ(Cmd({{"cmd", "click"}, {"name", "PlayButton"}})["ok"], true);
    ASSERT_TRUE(ReachScene(kLevelMap));
    ASSERT_EQ(Cmd({{"cmd", "click"}, {"name", "LoadLevel_0"}})["ok"], true);
    ASSERT_TRUE(ReachScene(kBattle));
    Step(90);  // the hero walks in

    // The left thumb goes down on the pad and stays down for the whole fight.
    auto [px, py] = ScreenOf(-3.0, 0.0);
    Json held = Finger("down", kPadFinger, px, py);
    ASSERT_EQ(held["holds"], "Canvas/Movement") << held.dump();

    int skill = 4, casts = 0, kiDrops = 0;
    bool won = false;
    for (int round = 0; round < 60 * 60 * 4 / 24 && !won; ++round) {
        if (auto y = FirstBossY()) {  // steer into the boss's lane: the hero heads one unit below the finger
            auto [mx, my] = ScreenOf(-3.0, *y + 1);
            Json moved = Finger("move", kPadFinger, mx, my);
            ASSERT_EQ(moved["holds"], "Canvas/Movement") << "the pad lost its finger: " << moved.dump();
        }
        // The right thumb taps a skill while the left one still holds the pad.
        const std::string name = "CastSkill_" + std::to_string(skill);
        skill = skill == 0 ? 4 : skill - 1;
        if (!Shown(name)) continue;
        auto [sx, sy] = Centre(name);
        const double before = Ki();
        Json down = Finger("down", kSkillFinger, sx, sy);
        ASSERT_EQ(down["holds"], "Canvas/" + name) << down.dump();
        Finger("up", kSkillFinger, sx, sy);
        ++casts;
        if (Ki() < before) ++kiDrops;
        Json still = Cmd({{"cmd", "pointer"}, {"action", "move"}, {"id", kPadFinger}, {"x", px}, {"y", py}, {"frames", 0}});
        ASSERT_EQ(still["holds"], "Canvas/Movement") << "a tap of the other finger released the pad";
        Step(20);
        won = Shown("PanelCanvas/Win");
        ASSERT_FALSE(Shown("PanelCanvas/Lose")) << "the hero fell after " << casts << " casts";
    }
    EXPECT_TRUE(won) << "no victory after " << casts << " casts";
    EXPECT_GT(kiDrops, 3) << "the skill taps never cost KI: they did not cast";
    Finger("up", kPadFinger, px, py);
}

}  // namespace
