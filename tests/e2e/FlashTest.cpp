// No effect flashes more than three times a second over a quarter of the screen: the measure
// itself on made-up frames, then a heavy fight (a late level, every skill over and over, deaths
// and revives) read from the renderer frame by frame, with reduced motion off and on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlashMeter.h"
#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

// --- the measure ---

// Frames of `cells` cells, the first `flashing` of them swinging between a and b every
// `halfPeriod` frames, the rest grey.
FlashMeter Swing(size_t cells, size_t flashing, float a, float b, int halfPeriod, int frames) {
    FlashMeter meter(cells);
    for (int f = 0; f < frames; ++f) {
        std::vector<float> frame(cells, 0.3f);
        for (size_t c = 0; c < flashing; ++c) frame[c] = (f / halfPeriod) % 2 ? b : a;
        meter.Add(frame);
    }
    return meter;
}

TEST(FlashMeasure, CountsOnlyFastLargeFlashesWithADarkSide) {
    struct Case {
        const char* what;
        float a, b;
        int halfPeriod;
        int flashes;  // the most in a second
    } cases[] = {
        {"black and white six times a second", 0.0f, 1.0f, 5, 6},
        {"black and white once a second", 0.0f, 1.0f, 30, 1},
        {"a faint flicker", 0.30f, 0.37f, 2, 0},
        {"a flicker among bright colours", 0.82f, 1.0f, 2, 0},
        {"dark to mid grey four times a second", 0.05f, 0.25f, 7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FlashMeter m = Swing(100, 30, c.a, c.b, c.halfPeriod, 180);
        EXPECT_EQ(m.MostInASecond(), c.flashes);
        EXPECT_DOUBLE_EQ(m.WorstShare(), c.flashes > FlashMeter::kMostFlashes ? 0.3 : 0.0);
    }
}

TEST(FlashMeasure, AFadeIsNoFlash) {
    FlashMeter m(4);
    for (int f = 0; f < 240; ++f) m.Add(std::vector<float>(4, float(f % 120) / 120.0f));  // a ramp every two seconds
    EXPECT_LE(m.MostInASecond(), 1);
}

// --- a heavy fight, measured ---

class HeavyFight : public ::testing::TestWithParam<int> {
protected:
    static constexpr int kCols = 48, kRows = 27;
    TempProfile profile;
    GameProcess game{{"--headless", "--automation", "--profile", profile.path(), "--clock", "2026-12-23T10:00:00",
                      "--seed", "3", "--ads", "nofill", "--window", "1920x1080"}};

    Json Cmd(const Json& c) { return game.Command(c); }
    void Step(int frames) { Cmd({{"cmd", "step"}, {"frames", frames}}); }
    bool Shown(const std::string& name) { return Cmd({{"cmd", "find"}, {"name", name}}).value("active", false); }
    bool ReachScene(int scene) {
        for (int f = 0; f < 60 * 40; f += 20) {
            if (Cmd({{"cmd", "scene"}}).value("scene", -1) == scene && !Shown("Canvas/Load")) return true;
            Step(20);
        }
        return false;
    }
    std::vector<float> Frame() {
        const Json r = Cmd({{"cmd", "luma"}, {"cols", kCols}, {"rows", kRows}});
        EXPECT_EQ(r.value("ok", false), true) << r.dump().substr(0, 200);
        return r.value("luma", std::vector<float>{});
    }
};

TEST_P(HeavyFight, NoEffectFlashesMoreThanThreeTimesASecondOverAQuarterOfTheScreen) {
    const int reduced = GetParam();
    for (const auto& [key, value] : std::vector<std::pair<std::string, int>>{{"Gem", 99999}, {"LevelUnlock", 20}}) {
        Cmd({{"cmd", "pref_set"}, {"key", key}, {"int", value}});
    }
    Cmd({{"cmd", "setting"}, {"key", "ReducedMotion"}, {"value", reduced}});
    ASSERT_TRUE(ReachScene(1));
    for (int f = 0; f < 300 && !Shown("DetailRewardDaily/Reward"); f += 10) Step(10);
    Cmd({{"cmd", "click"}, {"name", "ButtonComfirm"}});
    Cmd({{"cmd", "click"}, {"name", "DetailRewardDaily/Card/BackButton"}});
    Cmd({{"cmd", "click"}, {"name", "PlayButton"}});
    ASSERT_TRUE(ReachScene(4));
    Cmd({{"cmd", "click"}, {"name", "LoadLevel_14"}});
    ASSERT_TRUE(ReachScene(5));

    FlashMeter meter(kCols * kRows);
    const char* keys[] = {"1", "2", "3", "4", "5"};
    int casts = 0, revives = 0;
    for (int f = 0; f < 60 * 12; ++f) {
        if (Shown("PanelCanvas/Lose")) {  // a defeat: revive for gems and fight on
            Cmd({{"cmd", "click"}, {"name", "UseGemButton"}});
            ++revives;
            continue;  // the click's frames are not measured: the panel's own frames
        }
        if (f % 12 == 0) {
            Cmd({{"cmd", "key"}, {"key", keys[casts++ % 5]}, {"action", "down"}});
        } else if (f % 12 == 1) {
            Cmd({{"cmd", "key"}, {"key", keys[(casts - 1) % 5]}, {"action", "up"}});
        } else {
            Step(1);
        }
        meter.Add(Frame());
        if (Shown("PanelCanvas/Win")) break;
    }
    ASSERT_GE(meter.frames(), 60 * 5) << "the fight must last long enough to be measured";
    const double share = meter.WorstShare();
    RecordProperty("worst_share", std::to_string(share));
    EXPECT_LE(share, 0.25) << "flashing more than 3 times in a second over " << share * 100 << "% of the screen; most flashes "
                           << meter.MostInASecond() << ", revives " << revives;
    std::cout << "reduced motion " << reduced << ": " << meter.frames() << " frames, worst flashing share " << share
              << ", most flashes of a cell in a second " << meter.MostInASecond() << ", revives " << revives << "\n";
}

INSTANTIATE_TEST_SUITE_P(Motion, HeavyFight, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param ? std::string("Reduced") : std::string("Full"); });

}  // namespace
