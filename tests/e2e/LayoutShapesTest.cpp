// Every screen at every window shape a phone or tablet has, through the driver: each shown
// button lies inside the window and outside the safe-area insets, and no two buttons the player
// can reach overlap. One game process per shape walks the home screen and its panels (each
// section of the settings), the roster, the shop, the level map and the battle with every
// combination of the control settings, its pause panel and its settings; each stop is checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenWalk.h"

namespace {
using namespace screenwalk;

struct Rect {
    double x, y, w, h;
};
Rect RectOf(const Json& button) {
    const Json& r = button["rect"];
    return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
}

class ButtonWalk : public Walk {
public:
    using Walk::Walk;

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

    int stops = 0;
};

class LayoutShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(LayoutShapes, EveryScreensButtonsFitTheWindowAndKeepApart) {
    ButtonWalk s(GetParam());
    Json screen = s.Cmd({{"cmd", "screen"}});
    ASSERT_EQ(screen["height"], 1080);
    auto check = [&](const std::string& stop) { s.Check(stop); };
    // Every way the player may set the controls: the side, the size and the pad, at half opacity
    // and full (which must not move a thing).
    auto controls = [&] {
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
    };
    s.Screens(check, controls);
    EXPECT_EQ(s.stops, 14 + 4 + 12 + 4);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutShapes, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
