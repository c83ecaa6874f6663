/*
 * Starts the game headless for a given shape and drives it over the automation channel, handing
 * control to a visitor at each stop while the game waits between commands. The constructor turns
 * the shape into launch arguments. Screens then makes a single forward pass, in which each click
 * depends on the screen the previous one left open. Commands go through Cmd, and time is advanced
 * through Step, so a visitor can send commands of its own at a stop, provided it leaves the same
 * screen showing.
 */
#pragma once
// One game process at one window shape walking every screen and panel a player reaches: the
// home screen and its panels (each section of the settings), the roster, the shop, the level
// map, and the battle with its pause panel and settings. At each stop it calls the visitor with
// the stop's name; the layout suites check what they check there.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace screenwalk {
using Json = nlohmann::json;

struct Shape {
    const char* name;
    const char* window;
    const char* safeArea;  // nullptr: none
};

inline const Shape kShapes[] = {{"4x3", "1440x1080", nullptr},
                                {"16x9", "1920x1080", nullptr},
                                {"19x9", "2340x1080", nullptr},
                                {"21x9", "2520x1080", nullptr},
                                {"19x9notch", "2340x1080", "130,40,0,48"}};

inline std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) { return info.param.name; }

constexpr int kHome = 1, kHero = 3, kShop = 2, kLevelMap = 4, kBattle = 5;

class Walk {
public:
    // Args runs while the object is still being built, so it may read only profile, which is
    // declared ahead of game.
    explicit Walk(const Shape& shape, std::vector<std::string> extra = {}) : game(Args(shape, std::move(extra))) {}

    std::vector<std::string> Args(const Shape& shape, std::vector<std::string> extra) {
        std::vector<std::string> a{"--headless", "--automation", "--profile", profile.path(), "--clock",
                                   "2026-12-23T10:00:00", "--seed", "5", "--ads", "nofill", "--window", shape.window};
        if (shape.safeArea) {
            a.push_back("--safe-area");
            a.push_back(shape.safeArea);
        }
        // Extra flags go last, after the shape's own; the pseudo-locale walk adds "--locale
        // pseudo" here.
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }

    Json Cmd(const Json& c) { return game.Command(c); }
    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    int Scene() { return Cmd({{"cmd", "scene"}}).value("scene", -1); }
    // Steps 20 frames even when the click is refused, so the interface has moved on before the
    // caller looks again.
    bool Click(const std::string& name) {
        Json r = Cmd({{"cmd", "click"}, {"name", name}});
        Step(20);
        return r.value("ok", false);
    }
    // Matches the end of the path as plain text, so a leading slash pins a whole name: "/Load"
    // fits "Canvas/Load" but not "Canvas/PreLoad". One active match is enough.
    bool Shown(const std::string& suffix) {
        const Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"]) {
            const std::string path = o["path"];
            // The length test must come first: on a shorter path the unsigned subtraction would
            // wrap and compare would throw.
            if (o["active"].get<bool>() && path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
        return false;
    }
    // Polls every 20 frames, up to 2400. The scene number alone is not enough, since the loading
    // cover may still be up.
    bool ReachScene(int scene) {
        for (int f = 0; f < 60 * 40; f += 20) {
            if (Scene() == scene && !Shown("/Load")) return true;
            Step(20);
        }
        return false;
    }
    // The ASSERT returns from this method only; the caller carries on.
    void Setting(const std::string& key, int value) {
        Json r = Cmd({{"cmd", "setting"}, {"key", key}, {"value", value}});
        ASSERT_EQ(r.value("value", -1), value) << r.dump();
    }

    using Visit = std::function<void(const std::string& stop)>;
    // Every section of the settings panel now shown.
    void SettingsSections(const std::string& where, const Visit& visit) {
        for (int section = 0; section < 4; ++section) {
            ASSERT_TRUE(Click("ShowSection_" + std::to_string(section)));
            visit(where + ": settings section " + std::to_string(section));
        }
    }
    // The walk; `battle` is called once the fight stands, for stops of its own.
    void Screens(const Visit& visit, const std::function<void()>& battle = nullptr) {
        ASSERT_TRUE(ReachScene(kHome));
        // The first day's reward popup, then the panel under it.
        for (int f = 0; f < 300 && !Shown("DetailRewardDaily/Reward"); f += 10) Step(10);
        ASSERT_TRUE(Shown("DetailRewardDaily/Reward"));
        visit("daily popup");
        ASSERT_TRUE(Click("ButtonComfirm"));
        visit("daily panel");
        Click("DetailRewardDaily/Card/BackButton");
        visit("home");
        // Pairs of opener and closer, sent as written, so the odd spellings must match the game's
        // object names.
        const char* panels[][2] = {{"SettingButton", "ClsoeSetting"}, {"ExitButton", "CloseExit"},
                                   {"OpenFree", "CloseFree"}, {"OpenSpin", "SpinObject/Card/BackButton"},
                                   {"RewardDailyButton", "DetailRewardDaily/Card/BackButton"}};
        for (const auto& p : panels) {
            ASSERT_TRUE(Click(p[0])) << p[0];
            visit(std::string("home: ") + p[0]);
            ASSERT_TRUE(Click(p[1])) << p[1];
        }
        // Opened again, this time to visit its four sections.
        ASSERT_TRUE(Click("SettingButton"));
        SettingsSections("home", visit);
        ASSERT_TRUE(Click("ClsoeSetting"));

        ASSERT_TRUE(Click("HeroButton"));
        ASSERT_TRUE(ReachScene(kHero));
        visit("heroes");
        Click("ChangeButton");
        visit("heroes: skills");
        Click("BackButton");
        ASSERT_TRUE(ReachScene(kHome));

        ASSERT_TRUE(Click("ShopButton"));
        ASSERT_TRUE(ReachScene(kShop));
        visit("shop");
        Click("BackButton");
        ASSERT_TRUE(ReachScene(kHome));

        ASSERT_TRUE(Click("PlayButton"));
        ASSERT_TRUE(ReachScene(kLevelMap));
        visit("level map");
        ASSERT_TRUE(Click("LoadLevel_0"));
        ASSERT_TRUE(ReachScene(kBattle));
        Step(120);
        visit("battle");
        // Runs before escape is tapped, so it must leave the fight unpaused.
        if (battle) battle();
        Cmd({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
        Step(20);
        visit("battle: pause");
        ASSERT_TRUE(Click("SettingButton"));
        // Brings the stops to 22, the count the text layout suite expects; adding or dropping a
        // visit changes it.
        SettingsSections("battle", visit);
    }

    // Must stay above game: members are built in order and destroyed in reverse, so the profile
    // outlives the process using it.
    TempProfile profile;
    GameProcess game;
};

}  // namespace screenwalk
