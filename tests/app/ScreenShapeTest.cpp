// The canvas follows the window's shape and the safe-area flag, as the driver reports it, and
// the driver's pointers act as separate fingers.
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

// A PNG opens with an 8-byte signature, then the IHDR chunk's length and name, 4 bytes each, so
// the width sits in bytes 16 to 19, highest byte first. For 2340 these are 0, 0, 9, 36: 9 x 256 +
// 36 = 2340. A file shorter than 24 bytes gives -1.
int PngWidth(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    if (in.gcount() != 24) return -1;
    return head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19];
}

TEST(ScreenShape, CanvasWidthInsetsAndScreenshotFollowTheWindow) {
    TempProfile profile;
    GameProcess game({"--headless", "--automation", "--seed", "1", "--profile", profile.path(), "--window",
                      "1170x540", "--safe-area", "65,20,0,24"});
    Json s = game.Command(Json{{"cmd", "screen"}});
    ASSERT_EQ(s["ok"], true) << s.dump();
    // The canvas keeps a height of 1080 and takes its width from the window's shape: 1170 x 1080 /
    // 540 = 2340.
    EXPECT_EQ(s["width"], 2340);
    EXPECT_EQ(s["height"], 1080);
    EXPECT_EQ(s["portrait"], false);
    // Window pixels at half the canvas's: each inset doubles.
    EXPECT_EQ(s["insets"], Json::array({130, 40, 0, 48}));
    // Position, then size: the left inset moves the start to 130, the width is 2340 - 130 - 40 =
    // 2170 and the height 1080 - 48 = 1032.
    EXPECT_EQ(s["safe"], Json::array({130, 0, 2170, 1032}));
    const std::string file = profile.path() + ".png";
    ASSERT_EQ(game.Command(Json{{"cmd", "screenshot"}, {"file", file}})["ok"], true);
    EXPECT_EQ(PngWidth(file), 2340);  // the whole window, no bars
    std::remove(file.c_str());

    // The same rule for other shapes: 1080 x 2340 gives 1080 x 1080 / 2340 = 498.46, reported as
    // 498, while a window 1080 high keeps its own width.
    struct Turn {
        int w, h, canvas;
        bool portrait;
    } turns[] = {{1440, 1080, 1440, false}, {1080, 2340, 498, true}, {2520, 1080, 2520, false}};
    for (const auto& t : turns) {
        Json r = game.Command(Json{{"cmd", "window"}, {"width", t.w}, {"height", t.h}});
        ASSERT_EQ(r["ok"], true) << r.dump();
        EXPECT_EQ(r["width"], t.canvas) << t.w << "x" << t.h;
        EXPECT_EQ(r["portrait"], t.portrait) << t.w << "x" << t.h;
    }
    // The window is still 2520 x 1080 from the last turn, so this shows that the picture follows a
    // resize and not just the reported numbers.
    ASSERT_EQ(game.Command(Json{{"cmd", "screenshot"}, {"file", file}})["ok"], true);
    EXPECT_EQ(PngWidth(file), 2520);
    std::remove(file.c_str());
}

TEST(ScreenShape, PortraitStopsTheGameUnderACardUntilTheWindowTurnsBack) {
    TempProfile profile;
    GameProcess game({"--headless", "--automation", "--seed", "1", "--profile", profile.path()});
    auto timeScale = [&] { return game.Command(Json{{"cmd", "scene"}})["timeScale"].get<double>(); };
    // A reply without an "active" field counts as no card showing.
    auto card = [&] { return game.Command(Json{{"cmd", "find"}, {"name", "TurnDevice"}}).value("active", false); };
    game.Command(Json{{"cmd", "step"}, {"frames", 10}});
    ASSERT_EQ(timeScale(), 1);
    EXPECT_FALSE(card());
    game.Command(Json{{"cmd", "window"}, {"width", 1080}, {"height", 2340}});
    // The new shape is given two frames to take effect before the card and the clock are checked.
    game.Command(Json{{"cmd", "step"}, {"frames", 2}});
    EXPECT_TRUE(card());
    EXPECT_EQ(game.Command(Json{{"cmd", "find"}, {"name", "TurnText"}})["text"], "Turn your device");
    EXPECT_EQ(timeScale(), 0);
    // The card takes every press: nothing under it is reached.
    Json hit = game.Command(Json{{"cmd", "pointer"}, {"action", "down"}, {"x", 249}, {"y", 540}});
    // The press landed at 249, 540, the middle of the 498 x 1080 portrait canvas.
    EXPECT_TRUE(hit["holds"].is_null()) << hit.dump();
    // Lifted before the window turns back, so no held pointer is carried into the landscape part.
    game.Command(Json{{"cmd", "pointer"}, {"action", "up"}, {"x", 249}, {"y", 540}});
    game.Command(Json{{"cmd", "window"}, {"width", 2340}, {"height", 1080}});
    game.Command(Json{{"cmd", "step"}, {"frames", 2}});
    EXPECT_FALSE(card());
    EXPECT_EQ(timeScale(), 1);
}

// Follows two fingers through press, lift and removal, reading the driver's pointer list after
// each step.
TEST(ScreenShape, DriverPointersAreSeparateFingers) {
    TempProfile profile;
    GameProcess game({"--headless", "--automation", "--seed", "1", "--profile", profile.path()});
    // Two fingers down in the same frame ("frames": 0 queues the first with the second's frame).
    ASSERT_EQ(game.Command(Json{{"cmd", "pointer"}, {"action", "down"}, {"x", 100}, {"y", 900}, {"id", 1}, {"frames", 0}})["ok"],
              true);
    // Without "frames": 0 this command runs its frame, which takes in the queued first finger too.
    Json r = game.Command(Json{{"cmd", "pointer"}, {"action", "down"}, {"x", 1800}, {"y", 900}, {"id", 2}});
    ASSERT_EQ(r["ok"], true);
    Json s = game.Command(Json{{"cmd", "screen"}});
    ASSERT_EQ(s["pointers"].size(), 2u) << s.dump();
    EXPECT_EQ(s["pointers"][0]["id"], 1);
    EXPECT_EQ(s["pointers"][1]["id"], 2);
    // The finger that went down first is the primary one.
    EXPECT_EQ(s["primary"], 1);
    game.Command(Json{{"cmd", "pointer"}, {"action", "up"}, {"x", 100}, {"y", 900}, {"id", 1}});
    s = game.Command(Json{{"cmd", "screen"}});
    ASSERT_EQ(s["pointers"].size(), 2u) << s.dump();  // listed in the frame it lifted
    EXPECT_EQ(s["pointers"][0]["held"], false);
    // One more frame drops the lifted finger from the list, and the second moves up to index 0
    // with its id 2 unchanged, so an index does not identify a finger.
    game.Command(Json{{"cmd", "step"}});
    s = game.Command(Json{{"cmd", "screen"}});
    ASSERT_EQ(s["pointers"].size(), 1u) << s.dump();
    EXPECT_EQ(s["pointers"][0]["id"], 2);
    EXPECT_EQ(s["pointers"][0]["held"], true);
}

}  // namespace
