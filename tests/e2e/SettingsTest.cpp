// The settings end to end: chosen in the home screen's panel, they are in the profile at once,
// the battle's controls follow them, changed from the pause panel they apply before the fight
// goes on, and a restart of the game reads them all back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

constexpr int kHome = 1, kLevelMap = 4, kBattle = 5;

struct Game {
    explicit Game(const std::string& profile)
        : process({"--headless", "--automation", "--profile", profile, "--clock", "2026-12-23T10:00:00", "--seed", "5",
                   "--ads", "nofill", "--window", "1920x1080"}) {}
    Json Cmd(const Json& c) { return process.Command(c); }
    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    Json Find(const std::string& name) { return Cmd({{"cmd", "find"}, {"name", name}}); }
    bool Shown(const std::string& name) { return Find(name).value("active", false); }
    bool Click(const std::string& name) {
        const bool ok = Cmd({{"cmd", "click"}, {"name", name}}).value("ok", false);
        Step(5);
        return ok;
    }
    bool ReachScene(int scene) {
        for (int f = 0; f < 60 * 40; f += 20) {
            if (Cmd({{"cmd", "scene"}}).value("scene", -1) == scene && !Shown("Canvas/Load")) return true;
            Step(20);
        }
        return false;
    }
    void ToHome() {
        ASSERT_TRUE(ReachScene(kHome));
        for (int f = 0; f < 300 && !Shown("DetailRewardDaily/Reward"); f += 10) Step(10);
        if (Shown("DetailRewardDaily/Reward")) Click("ButtonComfirm");
        if (Shown("DetailRewardDaily")) Click("DetailRewardDaily/Card/BackButton");
    }
    void ToBattle() {
        ASSERT_TRUE(Click("PlayButton"));
        ASSERT_TRUE(ReachScene(kLevelMap));
        ASSERT_TRUE(Click("LoadLevel_0"));
        ASSERT_TRUE(ReachScene(kBattle));
        Step(60);
    }
    int Stored(const std::string& key) { return Cmd({{"cmd", "pref_get"}, {"key", key}}).value("int", -1); }
    double CentreX(const std::string& name) {
        const Json r = Find(name)["screen"];
        return r[0].get<double>() + r[2].get<double>() / 2;
    }
    bool Checked(const std::string& button) { return Find(button + "/Check").value("activeSelf", false); }
    GameProcess process;
};

TEST(Settings, ChosenInThePanelTheyApplyAtOnceAndSurviveARestart) {
    TempProfile profile;
    {
        Game g(profile.path());
        g.ToHome();
        ASSERT_TRUE(g.Click("SettingButton"));
        for (const char* choice : {"ControlLayout_1", "ControlSize_2", "PadFloating_1"}) ASSERT_TRUE(g.Click(choice)) << choice;
        ASSERT_TRUE(g.Click("ShowSection_1"));
        ASSERT_TRUE(g.Click("ReducedMotion_1"));
        ASSERT_TRUE(g.Click("ScreenShake_0"));
        ASSERT_TRUE(g.Click("BatterySaver_1"));  // the device's row, marked as the panel's own
        EXPECT_TRUE(g.Checked("BatterySaver_1"));
        EXPECT_FALSE(g.Checked("BatterySaver_0"));
        EXPECT_EQ(g.Stored("ScreenShake"), 0);
        EXPECT_EQ(g.Stored("BatterySaver"), 1);
        EXPECT_EQ(g.Stored("ControlLayout"), 1);
        EXPECT_EQ(g.Stored("ControlSize"), 2);
        EXPECT_EQ(g.Stored("PadFloating"), 1);
        EXPECT_EQ(g.Stored("ReducedMotion"), 1);
        ASSERT_TRUE(g.Click("ClsoeSetting"));
        g.ToBattle();
        EXPECT_LT(g.CentreX("CastSkill_0"), 960);  // mirrored: the skills on the left
        EXPECT_GT(g.CentreX("UseBeanButton"), 960);
        // From the pause panel, back to normal: the fight goes on with the skills on the right.
        g.Cmd({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
        g.Step(10);
        ASSERT_TRUE(g.Click("SettingButton"));
        ASSERT_TRUE(g.Click("ControlLayout_0"));
        ASSERT_TRUE(g.Click("ClsoeSetting"));
        EXPECT_TRUE(g.Shown("PauseMenu/Pause"));  // closing the settings leaves the pause panel
        EXPECT_GT(g.CentreX("CastSkill_0"), 960);
        ASSERT_TRUE(g.Click("ControlLayout_0") == false);  // hidden with its panel
        g.Cmd({{"cmd", "quit"}});
        EXPECT_EQ(g.process.Wait(), 0);
    }
    Game again(profile.path());
    again.ToHome();
    ASSERT_TRUE(again.Click("SettingButton"));
    EXPECT_TRUE(again.Checked("ControlLayout_0"));
    EXPECT_TRUE(again.Checked("ControlSize_2"));
    EXPECT_TRUE(again.Checked("PadFloating_1"));
    EXPECT_FALSE(again.Checked("ControlSize_1"));
    ASSERT_TRUE(again.Click("ShowSection_1"));
    EXPECT_TRUE(again.Checked("ReducedMotion_1"));
    EXPECT_TRUE(again.Checked("ScreenShake_0"));
    EXPECT_TRUE(again.Checked("BatterySaver_1"));
}

}  // namespace
