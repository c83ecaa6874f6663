// Text at every window shape, through the renderer's own record of what it drew: on every screen
// and panel each text stays inside the window, the safe area and what holds it (its button, pill
// or card), no two texts overlap, and none is shrunk to fit its box below what its walk allows.
// Walked with the larger text setting (1.25 times: never under the small print's 28 px, unless
// asked smaller at the normal size), and in the pseudo-locale (every text 40% longer: never
// under half its size, and every text drawn comes from the table, bracketed as it shows there).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScreenWalk.h"

namespace {
using namespace screenwalk;

struct Box {
    double x, y, w, h;
    static Box Of(const Json& r) { return {r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()}; }
    bool Inside(const Box& o, double slack) const {
        return x >= o.x - slack && y >= o.y - slack && x + w <= o.x + o.w + slack && y + h <= o.y + o.h + slack;
    }
    bool Overlaps(const Box& o, double by) const {
        return std::min(x + w, o.x + o.w) - std::max(x, o.x) > by && std::min(y + h, o.y + o.h) - std::max(y, o.y) > by;
    }
};

// A text's ink: its drawn line without the room above and below the letters that every line keeps.
Box Ink(const Json& t) {
    Box b = Box::Of(t["box"]);
    const double room = b.h * 0.15;
    return {b.x, b.y + room, b.w, b.h - 2 * room};
}

struct TextRule {
    const char* name;
    std::vector<std::string> flags;  // the game's command line beyond the shape
    std::vector<std::pair<std::string, int>> settings;
    double scale;   // the text size setting: what a text asks for over its normal size
    double floor;   // the least a text may be drawn at, in canvas pixels (0: none)
    double share;   // and as a share of the size it asks
    bool pseudo;    // every text drawn must be the table's, in the pseudo-locale
};

// Every letter of a pseudo-locale text stands between the brackets the locale puts round each
// text of the table: a letter outside came from somewhere else.
bool FromTheTable(const std::string& text) {
    int depth = 0;
    for (char c : text) {
        if (c == '[') ++depth;
        if (c == ']') depth = std::max(0, depth - 1);
        if (depth == 0 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    }
    return true;
}

constexpr double kSmallPrint = 28;  // canvas pixels: the least a text is drawn at (a phone's 11 points)

class TextWalk : public Walk {
public:
    TextWalk(const Shape& shape, const TextRule& rule) : Walk(shape, rule.flags), rule_(rule) {}

    void Check(const std::string& stop) {
        const Json r = Cmd({{"cmd", "texts"}});
        ASSERT_EQ(r["ok"], true) << r.dump().substr(0, 300);
        const Box window{0, 0, r["width"].get<double>(), r["height"].get<double>()};
        const Box safe = Box::Of(r["safe"]);
        std::vector<Json> shown;
        for (const auto& t : r["texts"]) {
            const std::string text = t["text"];
            if (t["covered"].get<bool>() || text.find_first_not_of(' ') == std::string::npos) continue;
            shown.push_back(t);
        }
        ASSERT_FALSE(shown.empty()) << stop << ": no text drawn";
        for (const Json& t : shown) {
            const std::string what = stop + ": " + t["path"].get<std::string>() + " \"" + t["text"].get<std::string>() + "\"";
            const Box ink = Ink(t);
            EXPECT_TRUE(ink.Inside(window, 1)) << what << " leaves the window " << t["box"].dump();
            EXPECT_TRUE(ink.Inside(safe, 1)) << what << " is under an inset " << t["box"].dump();
            // A text laid inside a picture stays there (a caption set under its icon is not inside it).
            if (!t["container"].is_null() && Box::Of(t["rect"]).Inside(Box::Of(t["container"]), 2)) {
                EXPECT_TRUE(ink.Inside(Box::Of(t["container"]), 2))
                    << what << " spills out of what holds it " << t["box"].dump() << " in " << t["container"].dump();
            }
            const double asked = t["asked"].get<double>(), normal = asked / rule_.scale;
            const double least = std::max(std::min(normal, rule_.floor), asked * rule_.share);
            EXPECT_GE(t["drawn"].get<double>(), least - 0.5) << what << " is shrunk to " << t["drawn"] << " px of " << asked;
            if (rule_.pseudo) {
                EXPECT_TRUE(FromTheTable(t["text"].get<std::string>())) << what << " is not from the table of texts";
            }
            ++texts;
            grown += t["drawn"].get<double>() >= normal * rule_.scale - 0.5;
        }
        for (size_t i = 0; i < shown.size(); ++i)
            for (size_t j = i + 1; j < shown.size(); ++j) {
                const std::string a = shown[i]["path"], b = shown[j]["path"];
                EXPECT_FALSE(Ink(shown[i]).Overlaps(Ink(shown[j]), 1))
                    << stop << ": \"" << shown[i]["text"].get<std::string>() << "\" " << a << " " << shown[i]["box"].dump()
                    << " overlaps \"" << shown[j]["text"].get<std::string>() << "\" " << b << " " << shown[j]["box"].dump();
            }
        ++stops;
    }

    int stops = 0;
    int texts = 0, grown = 0;  // texts checked, and of them those drawn at the full setting's size

private:
    TextRule rule_;
};

const TextRule kLargeText{"large", {}, {{"LargeText", 1}}, 1.25, kSmallPrint, 0, false};
// The tightest: the map's title in the header at 4:3, drawn at half its size.
const TextRule kPseudo{"pseudo", {"--locale", "pseudo"}, {}, 1.0, 0, 0.5, true};

class TextLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(TextLayout, LargerTextFitsEveryScreenWithoutClippingOrOverlap) {
    TextWalk s(GetParam(), kLargeText);
    for (const auto& [key, value] : kLargeText.settings) s.Setting(key, value);
    s.Screens([&](const std::string& stop) { s.Check(stop); });
    EXPECT_EQ(s.stops, 22);
    // The setting does what it says: most texts are drawn the whole 1.25 times larger.
    EXPECT_GT(s.grown, s.texts * 3 / 4) << s.grown << " of " << s.texts;
}

TEST_P(TextLayout, ThePseudoLocaleLaysOutWithoutClippingOrOverlap) {
    TextWalk s(GetParam(), kPseudo);
    s.Screens([&](const std::string& stop) { s.Check(stop); });
    EXPECT_EQ(s.stops, 22);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TextLayout, ::testing::ValuesIn(kShapes), ShapeName);

}  // namespace
