// The settings panel on the home screen: every row writes its setting at once and shows the
// choice by its look and a check mark; a change made elsewhere shows when the panel looks again;
// the sections switch with their tabs; the vibration row stands only where the device can buzz.
#include "MenuFixture.h"
#include "platform/Button.h"
#include "profile/SettingsPanel.h"

namespace menutest {
namespace {

struct SettingsPanelTest : MenuTest {
    void OpenSettings() {
        ClaimedToday();
        Open(kHomeScene);
        Tap("SettingButton");
        ASSERT_TRUE(Shown("Setting"));
    }
    bool Checked(const std::string& button) { return Get(button + "/Check")->activeSelf(); }
};

TEST_F(SettingsPanelTest, EveryChoiceIsWrittenAtOnceAndMarkedAsChosen) {
    OpenSettings();
    struct Row {
        const char* key;
        int section;
        std::vector<int> values;
        int fallback;
    };
    const Row rows[] = {{"ControlLayout", 0, {0, 1}, 0}, {"PadFloating", 0, {0, 1}, 0}, {"ControlSize", 0, {0, 1, 2}, 1},
                        {"Haptics", 0, {1, 0}, 1},       {"LargeText", 1, {0, 1}, 0},   {"ReducedMotion", 1, {0, 1}, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        Tap("ShowSection_" + std::to_string(row.section));
        run.RunFrames(1);
        auto name = [&](int v) { return std::string(row.key) + "_" + std::to_string(v); };
        EXPECT_FALSE(store.HasKey(row.key));  // nothing written until the player chooses
        EXPECT_TRUE(Checked(name(row.fallback)));  // the default shows as chosen
        for (int v : row.values) {
            Tap(name(v));
            EXPECT_EQ(store.GetInt(row.key), v);
            for (int other : row.values) {
                EXPECT_EQ(Checked(name(other)), other == v) << other;
                EXPECT_EQ(Sprite(name(other)), other == v ? "button_gold" : "button_blue") << other;
            }
        }
    }
}

TEST_F(SettingsPanelTest, TheOpacitySliderGoesFromHalfToFullInWholePercents) {
    OpenSettings();
    auto* slider = Script<Slider>("ControlOpacity");
    EXPECT_FLOAT_EQ(slider->value(), 100);
    Rect track = RectTransform::ScreenRectOf(Get("ControlOpacity"));
    for (float at : {0.0f, 0.5f, 1.0f}) {
        Input::QueuePointer(PointerAction::Down, {track.x + at * track.w, track.y + track.h / 2});
        run.RunFrames(1);
        Release({track.x + at * track.w, track.y + track.h / 2});
        const int expected = 50 + int(50 * at);
        EXPECT_EQ(store.GetInt("ControlOpacity"), expected) << at;
        EXPECT_EQ(Text("ControlOpacityText"), std::to_string(expected) + "%");
    }
}

TEST_F(SettingsPanelTest, TheTabsShowOneSectionAtATimeAndTheOpenTabStandsOut) {
    OpenSettings();
    const char* pages[] = {"Setting/Card/Controls", "Setting/Card/Display", "Setting/Card/Sound", "Setting/Card/Save"};
    for (int open = 0; open < 4; ++open) {
        Tap("ShowSection_" + std::to_string(open));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(Shown(pages[i]), i == open) << open << " " << i;
            EXPECT_EQ(Sprite("ShowSection_" + std::to_string(i)), i == open ? "tab_on" : "tab_off");
            EXPECT_EQ(Get("ShowSection_" + std::to_string(i))->localScale.y > 1, i == open);
        }
    }
}

TEST_F(SettingsPanelTest, AChangeMadeElsewhereShowsAtOnce) {
    OpenSettings();
    settings.SetLayout(Settings::Layout::Mirrored);
    settings.SetOpacity(70);
    run.RunFrames(1);
    EXPECT_TRUE(Checked("ControlLayout_1"));
    EXPECT_FALSE(Checked("ControlLayout_0"));
    EXPECT_FLOAT_EQ(Script<Slider>("ControlOpacity")->value(), 70);
}

TEST_F(SettingsPanelTest, TheVibrationRowStandsOnlyWhereTheDeviceCanBuzz) {
    haptics.supported = false;
    OpenSettings();
    EXPECT_TRUE(engine.FindAll("Haptics_1").empty());
    EXPECT_FALSE(engine.FindAll("ControlLayout_1").empty());
}

TEST_F(SettingsPanelTest, ReducedMotionStillsTheHomeScreensSwayingHills) {
    ClaimedToday();
    Open(kHomeScene);
    auto x = [&] { return Get("NearRange")->localPosition.x; };
    run.RunFrames(30);
    const float swaying = x();
    run.RunFrames(30);
    EXPECT_NE(x(), swaying);
    settings.SetReducedMotion(true);
    run.RunFrames(1);
    const float still = x();
    run.RunFrames(60);
    EXPECT_EQ(x(), still);
}

// A stored value out of its range (a damaged profile, a hand edit) reads as the schema's
// default elsewhere; written through the panel or the settings it is kept inside the range.
TEST_F(SettingsPanelTest, ValuesAreKeptInsideTheirRange) {
    struct Case {
        const char* key;
        int written, kept;
    };
    for (const Case& c : {Case{"ControlSize", 7, 2}, Case{"ControlSize", -1, 0}, Case{"ControlOpacity", 10, 50},
                          Case{"ControlOpacity", 250, 100}, Case{"ControlLayout", 2, 1}}) {
        ASSERT_TRUE(settings.Set(c.key, c.written));
        EXPECT_EQ(store.GetInt(c.key), c.kept) << c.key << " " << c.written;
    }
    EXPECT_FALSE(settings.Set("Coin", 5));  // no setting: left alone
    EXPECT_FALSE(store.HasKey("Coin"));
}

}  // namespace
}  // namespace menutest
