// The game without a touch, end to end: the home screen walked with the arrow keys and Enter (a
// ring around the chosen button), the road to a battle walked with a game controller of SDL's
// own making plugged in through the driver, the hero steered and a skill cast with it, and the
// controller pulled out mid-fight pausing the battle.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

constexpr int kHome = 1, kLevelMap = 4, kBattle = 5;

class NoTouch : public ::testing::Test {
protected:
    TempProfile profile;
    GameProcess game{{"--headless", "--automation", "--profile", profile.path(), "--clock", "2026-12-23T10:00:00",
                      "--seed", "11", "--ads", "nofill", "--window", "1920x1080"}};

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
    void Key(const char* key) { Cmd({{"cmd", "key"}, {"key", key}, {"action", "tap"}}); }
    Json Pad(const char* action, const char* button = nullptr) {
        Json c{{"cmd", "gamepad"}, {"action", action}};
        if (button) c["button"] = button;
        return Cmd(c);
    }
    void Tap(const char* button) {
        Pad("down", button);
        Pad("up", button);
    }
    Json Focus() { return Cmd({{"cmd", "focus"}}); }
    std::string Focused() {
        const Json f = Focus();
        return f["path"].is_string() ? f["path"].get<std::string>() : "";
    }
    // Presses the direction until the focus stands on a path ending in `name`.
    bool Walk(const std::function<void()>& press, const std::string& name) {
        for (int i = 0; i < 12; ++i) {
            const std::string at = Focused();
            if (at.size() >= name.size() && at.compare(at.size() - name.size(), name.size(), name) == 0) return true;
            press();
        }
        return false;
    }
    void ClaimDaily() {
        for (int f = 0; f < 300 && !Shown("DetailRewardDaily/Reward"); f += 10) Step(10);
        Cmd({{"cmd", "click"}, {"name", "ButtonComfirm"}});
        Cmd({{"cmd", "click"}, {"name", "DetailRewardDaily/Card/BackButton"}});
        Step(10);
    }
};

TEST_F(NoTouch, TheArrowKeysAndEnterWalkTheHomeScreenWithARingAroundTheChoice) {
    ASSERT_TRUE(ReachScene(kHome));
    ClaimDaily();
    EXPECT_EQ(Focus()["shown"], false);  // no ring until a key is used
    Key("down");
    Json f = Focus();
    ASSERT_EQ(f["shown"], true);
    EXPECT_EQ(f["path"], "Canvas/PlayButton");
    const Json play = Find("PlayButton")["screen"];
    const Json ring = f["ring"];
    EXPECT_LT(ring[0].get<double>(), play[0].get<double>());
    EXPECT_GT(ring[0].get<double>() + ring[2].get<double>(), play[0].get<double>() + play[2].get<double>());
    EXPECT_LT(ring[1].get<double>(), play[1].get<double>());
    EXPECT_GT(ring[1].get<double>() + ring[3].get<double>(), play[1].get<double>() + play[3].get<double>());

    ASSERT_TRUE(Walk([&] { Key("up"); }, "SettingButton") || Walk([&] { Key("right"); }, "SettingButton")) << Focused();
    Key("enter");
    Step(5);
    EXPECT_TRUE(Shown("Setting"));
    const std::string inside = Focused();
    EXPECT_EQ(inside.rfind("PanelCanvas/Setting/", 0), 0u) << inside;  // the panel took the focus
}

TEST_F(NoTouch, AControllerWalksToABattleSteersCastsAndPullingItOutPauses) {
    ASSERT_TRUE(ReachScene(kHome));
    ClaimDaily();
    Json r = Pad("connect");
    ASSERT_EQ(r["ok"], true) << r.dump();
    EXPECT_EQ(r["pads"], 1);
    Tap("dpdown");  // shows the ring on PLAY
    ASSERT_EQ(Focused(), "Canvas/PlayButton");
    Tap("a");
    ASSERT_TRUE(ReachScene(kLevelMap));
    Tap("dpdown");
    ASSERT_TRUE(Walk([&] { Tap("dpleft"); }, "LoadLevel_0") || Walk([&] { Tap("dpdown"); }, "LoadLevel_0")) << Focused();
    Tap("a");
    ASSERT_TRUE(ReachScene(kBattle));
    Step(120);  // the hero walks in
    EXPECT_EQ(Focus()["shown"], false);  // the fight has no focus: the controller steers

    const Json before = Find("PlayerController/fighter_0");
    ASSERT_TRUE(before["world"].is_array()) << before.dump();
    const double fighterY = before["world"][1].get<double>();
    Cmd({{"cmd", "gamepad"}, {"action", "stick"}, {"x", 0.0}, {"y", -1.0}, {"frames", 30}});
    Cmd({{"cmd", "gamepad"}, {"action", "stick"}, {"x", 0.0}, {"y", 0.0}});
    Json hero = Find("PlayerController/fighter_0");
    ASSERT_TRUE(hero["world"].is_array()) << hero.dump();
    EXPECT_GT(hero["world"][1].get<double>(), fighterY + 0.2);

    const double ki = Find("ContentKI")["fill"].get<double>();
    Tap("a");
    Step(2);
    EXPECT_LT(Find("ContentKI")["fill"].get<double>(), ki);  // skill 0 paid its KI

    r = Pad("disconnect");
    EXPECT_EQ(r["pads"], 0);
    Step(20);
    EXPECT_EQ(Cmd({{"cmd", "scene"}})["timeScale"], 0);
    EXPECT_TRUE(Shown("PauseMenu/Pause"));
    // Plugged in again, Start resumes.
    Pad("connect");
    Tap("start");
    Step(20);
    EXPECT_EQ(Cmd({{"cmd", "scene"}})["timeScale"], 1);
}

}  // namespace
