// Every screen at every window shape a phone or tablet has, through the driver: each shown
// button lies inside the window and outside the safe-area insets, and no two buttons the player
// can reach overlap. One game process per shape walks the home screen and its panels (each
// section of the settings), the roster, the shop, the level map and the battle with every
// combination of the control settings, its pause panel and its settings; each stop is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

struct Shape {
    const char* name;
    const char* window;
    const char* safeArea;  // nullptr: none
};

const Shape kShapes[] = {{"4x3", "1440x1080", nullptr},
                         {"16x9", "1920x1080", nullptr},
                         {"19x9", "2340x1080", nullptr},
                         {"21x9", "2520x1080", nullptr},
                         {"19x9notch", "2340x1080", "130,40,0,48"}};

struct Rect {
    double x, y, w, h;
};
Rect RectOf(const Json& button) {
    const Json& r = button["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

constexpr int kHome = 1, kHero = 3, kShop = 2, kLevelMap = 4, kBattle = 5;

class Walk {
public:
    explicit Walk(const Shape& shape) : game(Args(shape)) {}

    std::vector<std::string> Args(const Shape& shape) {
        std::vector<std::string> a{"--headless", "--automation", "--profile", profile.path(), "--clock",
                                   "2026-12-23T10:00:00", "--seed", "5", "--ads", "nofill", "--window", shape.window};
        if (shape.safeArea) {
            a.push_back("--safe-area");
            a.push_back(shape.safeArea);
        }
        return a;
    }

    Json Cmd(const Json& c) { return game.Command(c); }
    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    int Scene() { return Cmd({{"cmd", "scene"}}).value("scene", -1); }
    bool Click(const std::string& name) {
        Json r = Cmd({{"cmd", "click"}, {"name", name}});
        Step(20);
        return r.value("ok", false);
    }
    bool Shown(const std::string& suffix) {
        const Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"]) {
            const std::string path = o["path"];
            if (o["active"].get<bool>() && path.size() >= suffix.size() &&
                path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
                return true;
        }
        return false;
    }
    bool ReachScene(int scene) {
        for (int f = 0; f < 60 * 40; f += 20) {
            if (Scene() == scene && !Shown("/Load")) return true;
            Step(20);
        }
        return false;
    }

    // The checks at one stop; a failure names the stop and the buttons.
    void Check(const std::string& stop) {
        Json r = Cmd({{"cmd", "buttons"}});
        ASSERT_EQ(r["ok"], true) << r.dump();
        const double w = r["width"].get<double>(), h = r["height"].get<double>();
        const Json safe = r["safe"];
        const double sx = safe[0].get<double>(), sy = safe[1].get<double>(), sw = safe[2].get<double>(),
                     sh = safe[3].get<double>();
        const double slack = 0.5;
        ASSERT_FALSE(r["buttons"].empty()) << stop << ": no button shown";
        for (const auto& b : r["buttons"]) {
            const std::string path = b["path"];
            const Rect rb = RectOf(b);
            const double x = rb.x, y = rb.y, bw = rb.w, bh = rb.h;
            EXPECT_TRUE(x >= -slack && y >= -slack && x + bw <= w + slack && y + bh <= h + slack)
                << stop << ": " << path << " leaves the window " << b["rect"].dump();
            EXPECT_TRUE(x >= sx - slack && y >= sy - slack && x + bw <= sx + sw + slack && y + bh <= sy + sh + slack)
                << stop << ": " << path << " is under an inset " << b["rect"].dump() << " safe " << safe.dump();
        }
        const Json& list = r["buttons"];
        for (size_t i = 0; i < list.size(); ++i) {
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Json &a = list[i], &b = list[j];
                if (a["covered"].get<bool>() || b["covered"].get<bool>()) continue;  // under a panel's shade
                const std::string pa = a["path"], pb = b["path"];
                if (pb.rfind(pa + "/", 0) == 0 || pa.rfind(pb + "/", 0) == 0) continue;  // one holds the other
                const Rect ra = RectOf(a), rb = RectOf(b);
                const double ox = std::min(ra.x + ra.w, rb.x + rb.w) - std::max(ra.x, rb.x);
                const double oy = std::min(ra.y + ra.h, rb.y + rb.h) - std::max(ra.y, rb.y);
                EXPECT_FALSE(ox > 1 && oy > 1) << stop << ": " << pa << " " << a["rect"].dump() << " overlaps " << pb
                                               << " " << b["rect"].dump();
            }
        }
        ++stops;
    }

    void Setting(const std::string& key, int value) {
        Json r = Cmd({{"cmd", "setting"}, {"key", key}, {"value", value}});
        ASSERT_EQ(r.value("value", -1), value) << r.dump();
    }
    void CheckSettingsSections(const std::string& where) {
        for (int section = 0; section < 4; ++section) {
            ASSERT_TRUE(Click("ShowSection_" + std::to_string(section)));
            Check(where + ": settings section " + std::to_string(section));
        }
    }

    TempProfile profile;
    GameProcess game;
    int stops = 0;
};

class LayoutShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(LayoutShapes, EveryScreensButtonsFitTheWindowAndKeepApart) {
    Walk s(GetParam());
    Json screen = s.Cmd({{"cmd", "screen"}});
    ASSERT_EQ(screen["height"], 1080);
    ASSERT_TRUE(s.ReachScene(kHome));
    // The first day's reward popup, then the panel under it.
    for (int f = 0; f < 300 && !s.Shown("DetailRewardDaily/Reward"); f += 10) s.Step(10);
    ASSERT_TRUE(s.Shown("DetailRewardDaily/Reward"));
    s.Check("daily popup");
    ASSERT_TRUE(s.Click("ButtonComfirm"));
    s.Check("daily panel");
    s.Click("DetailRewardDaily/Card/BackButton");
    s.Check("home");
    const char* panels[][2] = {{"SettingButton", "ClsoeSetting"}, {"ExitButton", "CloseExit"},
                               {"OpenFree", "CloseFree"}, {"OpenSpin", "SpinObject/Card/BackButton"},
                               {"RewardDailyButton", "DetailRewardDaily/Card/BackButton"}};
    for (const auto& p : panels) {
        ASSERT_TRUE(s.Click(p[0])) << p[0];
        s.Check(std::string("home: ") + p[0]);
        ASSERT_TRUE(s.Click(p[1])) << p[1];
    }
    ASSERT_TRUE(s.Click("SettingButton"));
    s.CheckSettingsSections("home");
    ASSERT_TRUE(s.Click("ClsoeSetting"));

    ASSERT_TRUE(s.Click("HeroButton"));
    ASSERT_TRUE(s.ReachScene(kHero));
    s.Check("heroes");
    s.Click("ChangeButton");
    s.Check("heroes: skills");
    s.Click("BackButton");
    ASSERT_TRUE(s.ReachScene(kHome));

    ASSERT_TRUE(s.Click("ShopButton"));
    ASSERT_TRUE(s.ReachScene(kShop));
    s.Check("shop");
    s.Click("BackButton");
    ASSERT_TRUE(s.ReachScene(kHome));

    ASSERT_TRUE(s.Click("PlayButton"));
    ASSERT_TRUE(s.ReachScene(kLevelMap));
    s.Check("level map");
    ASSERT_TRUE(s.Click("LoadLevel_0"));
    ASSERT_TRUE(s.ReachScene(kBattle));
    s.Step(120);
    s.Check("battle");
    // Every way the player may set the controls: the side, the size and the pad, at half opacity
    // and full (which must not move a thing).
    for (int mirrored : {0, 1})
        for (int size : {0, 1, 2})
            for (int floating : {0, 1}) {
                s.Setting("ControlLayout", mirrored);
                s.Setting("ControlSize", size);
                s.Setting("PadFloating", floating);
                s.Setting("ControlOpacity", floating ? 50 : 100);
                s.Step(2);
                s.Check("battle: layout " + std::to_string(mirrored) + " size " + std::to_string(size) + " pad " +
                        std::to_string(floating));
            }
    s.Setting("ControlLayout", 0);
    s.Setting("ControlSize", 1);
    s.Cmd({{"cmd", "key"}, {"key", "escape"}, {"action", "tap"}});
    s.Step(20);
    s.Check("battle: pause");
    ASSERT_TRUE(s.Click("SettingButton"));
    s.CheckSettingsSections("battle");
    EXPECT_EQ(s.stops, 14 + 4 + 12 + 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShapes, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
