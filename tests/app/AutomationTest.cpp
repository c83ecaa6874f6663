// The automation driver end to end: the real binary, headless, one JSON line per command.
#include <gtest/gtest.h>

#include <fstream>

#include "GameProcess.h"

namespace {
using Json = nlohmann::json;

// Each test gets its own game process on its own temporary profile, with seed and clock fixed so
// that runs agree. Commands go out as JSON and the reply is checked: some tests send malformed or
// oversized lines and then prove the session still works, others drive the scene, the ads, the
// sounds, the screenshot, the stored values and the clock. The process keeps its state between
// commands, so the order inside a test matters: frames must be stepped before a scene is reached,
// and sounds read once before a click to isolate what the click played.
class Automation : public ::testing::Test {
protected:
    // Declared before the game because members are built in order and the game's arguments use the
    // path; destruction runs the other way, so the game goes first.
    TempProfile profile;
    GameProcess game{
        {"--headless", "--automation", "--seed", "1", "--clock", "2026-05-05T12:00:00", "--profile", profile.path()}};

    Json Cmd(const Json& c) { return game.Command(c); }

    // Steps until the scene is reached; false when it never came.
    bool StepUntilScene(int scene, int maxFrames) {
        // Frames go in batches of 30, so the limit is rounded up: 100 gives four steps, 120
        // frames. The scene is looked at only after each batch, so one that comes and goes within
        // a batch is missed. A null reply ends the wait at once.
        for (int f = 0; f < maxFrames; f += 30) {
            Json r = Cmd({{"cmd", "step"}, {"frames", 30}});
            if (r.is_null()) return false;
            if (r["scene"] == scene) return true;
        }
        return false;
    }

    // Gives the path of the first inactive object in the order the tree lists them, or an empty
    // string when all are active; callers must check for that.
    std::string FirstHiddenPath() {
        Json tree = Cmd({{"cmd", "tree"}});
        for (const auto& o : tree["objects"])
            if (!o["active"].get<bool>()) return o["path"];
        return {};
    }
};

TEST_F(Automation, BadLinesGetErrorsAndTheSessionGoesOn) {
    // The lines go wrong at different depths: text that is no JSON, JSON that is no object, a
    // missing or unknown command, then a known command with a missing, mistyped or out-of-range
    // member. The pointer ids cover a negative, a fraction and 64.
    const char* bad[] = {"this is not json",
                         "[1,2,3]",
                         "{\"frames\":3}",
                         "{\"cmd\":\"dance\"}",
                         "{\"cmd\":\"step\",\"frames\":\"many\"}",
                         "{\"cmd\":\"find\"}",
                         "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":1,\"y\":1,\"id\":-1}",
                         "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":1,\"y\":1,\"id\":1.5}",
                         "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":1,\"y\":1,\"id\":64}",
                         "{\"cmd\":\"pointer\",\"action\":\"down\",\"x\":1,\"y\":1,\"frames\":-2}",
                         "{\"cmd\":\"window\",\"width\":0,\"height\":1080}",
                         "{\"cmd\":\"window\",\"width\":\"wide\",\"height\":1080}"};
    for (const char* line : bad) {
        Json r = game.Command(std::string(line));
        ASSERT_TRUE(r.is_object()) << line;
        EXPECT_EQ(r["ok"], false) << line;
        EXPECT_TRUE(r["error"].is_string() && !r["error"].get<std::string>().empty()) << line;
    }
    Json r = Cmd({{"cmd", "step"}, {"frames", 2}});
    EXPECT_EQ(r["ok"], true);
    // Exactly 2 also shows that none of the refused lines, the bad step among them, moved the
    // frame counter.
    EXPECT_EQ(r["frame"], 2);
    EXPECT_EQ(Cmd({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(Automation, UnknownCommandIsNamedInItsError) {
    Json r = Cmd({{"cmd", "teleport"}});
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find("teleport"), std::string::npos);
    EXPECT_EQ(Cmd({{"cmd", "scene"}})["ok"], true);
}

// Faults pinned: pref_set with a value nested 100000 deep overflowed the stack writing its error,
// and an unknown command's 1 MB name came back whole in its reply.
TEST_F(Automation, HostileLinesGetShortErrorsAndTouchNothing) {
    // Brackets balance, so the text is well-formed JSON and only the limit on depth can refuse it.
    const std::string deep = std::string(100000, '[') + "1" + std::string(100000, ']');
    const std::string huge(1 << 20, 'n');
    std::string many;
    // The case that uses this closes it with one more 7, which makes the 100001 elements its error
    // reports.
    for (int i = 0; i < 100000; ++i) many += "7,";
    struct Case {
        std::string line;
        std::string error;  // a part of the error
    };
    // Each expected text is matched as a substring, so the long names need only their first
    // letters. In the last case the column is that of the value's opening quote: 23 characters
    // come before it in the line, hence 24.
    const Case cases[] = {
        {R"({"cmd":"pref_set","key":"Coin","int":)" + deep + "}", "expected arrays and objects nested at most 64 deep"},
        {R"({"cmd":"pref_set","key":"Coin","float":)" + deep + "}", "expected arrays and objects nested at most 64 deep"},
        {R"({"cmd":")" + huge + "\"}", "unknown command \"nnnnn"},
        {R"({"cmd":"click","name":")" + huge + "\"}", "no object named \"nnnnn"},
        {R"({"cmd":"key","key":")" + huge + R"(","action":"tap"})", "unknown key \"nnnnn"},
        {R"({"cmd":"pref_set","key":"Coin","int":[)" + many + "7]}", "must be a whole number from -2147483648 to 2147483647, found an array of 100001 elements"},
        {R"({"cmd":"pref_set","key":"Coin","int":)" + std::string(1 << 18, '7') + "}", "not valid JSON: number overflow"},
        {"{" + huge, "not valid JSON"},
        {R"({"cmd":"pref_set","key":"Coin","int":5,"int":6})", "$.int: expected each key once in an object"},
        {R"({"cmd":"step","frames":"many"})", "$.frames: expected a number, found \"many\" (line 1, column 24)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Json r = game.Command(c.line);
        ASSERT_TRUE(r.is_object()) << "the game answered";
        EXPECT_EQ(r["ok"], false);
        EXPECT_NE(r.value("error", "").find(c.error), std::string::npos) << r.dump().substr(0, 400);
        // The bound is on the whole reply, so it leaves room for the error's own wording around
        // the echoed part.
        EXPECT_LT(r.dump().size(), 500u) << "at most 200 characters of what was sent come back";
    }
    EXPECT_EQ(Cmd({{"cmd", "pref_get"}, {"key", "Coin"}})["exists"], false) << "no refused line wrote the profile";
    EXPECT_EQ(Cmd({{"cmd", "quit"}})["ok"], true);
    EXPECT_EQ(game.Wait(), 0);
}

TEST_F(Automation, ClickOnAHiddenObjectIsAnError) {
    Cmd({{"cmd", "step"}, {"frames", 1}});
    std::string hidden = FirstHiddenPath();
    if (hidden.empty()) GTEST_SKIP() << "the first scene holds no hidden object yet";
    Json r = Cmd({{"cmd", "click"}, {"name", hidden}});
    EXPECT_EQ(r["ok"], false) << r.dump();
    EXPECT_NE(r["error"].get<std::string>().find("hidden"), std::string::npos) << r.dump();
    Json missing = Cmd({{"cmd", "click"}, {"name", "NoSuchObjectAnywhere"}});
    EXPECT_EQ(missing["ok"], false);
    // Finding nothing is a successful answer, unlike clicking on nothing. The whole object is
    // compared, so an extra member in the reply would fail too.
    EXPECT_EQ(Cmd({{"cmd", "find"}, {"name", "NoSuchObjectAnywhere"}}), Json({{"ok", true}, {"found", false}}));
}

TEST_F(Automation, ClickReachesTheButtonsOperation) {
    // The splash lets the home screen in; its settings button shows the settings panel. Today's
    // daily reward is marked as taken, so no popup covers the screen.
    Cmd({{"cmd", "pref_set"}, {"key", "DayGotDailyLast"}, {"int", 5}});
    Cmd({{"cmd", "pref_set"}, {"key", "DayGotSpinLast"}, {"int", 5}});
    if (!StepUntilScene(1, 1800)) GTEST_SKIP() << "the splash does not lead to the home screen yet";
    Json ad = Cmd({{"cmd", "ad"}, {"action", "state"}});
    // The showing member is a string while an ad is up and null once it is closed.
    if (ad.value("ok", false) && ad["showing"].is_string()) {  // the start-up ad covers the screen
        ASSERT_EQ(Cmd({{"cmd", "ad"}, {"action", "close"}})["ok"], true);
        EXPECT_TRUE(Cmd({{"cmd", "ad"}, {"action", "state"}})["showing"].is_null());
    }
    Cmd({{"cmd", "step"}, {"frames", 5}});
    Json setting = Cmd({{"cmd", "find"}, {"name", "Setting"}});
    Json button = Cmd({{"cmd", "find"}, {"name", "SettingButton"}});
    // A reply without a found member, such as an error, counts as not found and skips the test.
    if (!setting.value("found", false) || !button.value("found", false))
        GTEST_SKIP() << "the home screen has no SettingButton and Setting panel yet";
    ASSERT_EQ(setting["active"], false);
    Cmd({{"cmd", "sounds"}});  // forget what played so far
    Json click = Cmd({{"cmd", "click"}, {"name", "SettingButton"}});
    ASSERT_EQ(click["ok"], true) << click.dump();
    EXPECT_EQ(Cmd({{"cmd", "find"}, {"name", "Setting"}})["active"], true);
    Json sounds = Cmd({{"cmd", "sounds"}});
    // The array must match whole, so a second click sound or any other effect fails the test.
    EXPECT_EQ(sounds["sounds"], Json::array({"ClickButton"})) << sounds.dump();
    EXPECT_EQ(sounds["music"], "Basic") << sounds.dump();
    // Button captions share a name: finding one by it lists them all instead of guessing.
    Json several = Cmd({{"cmd", "find"}, {"name", "Text"}});
    if (several.contains("candidates")) {
        EXPECT_EQ(several["ok"], false);
        EXPECT_GT(several["candidates"].size(), 1u);
    }
}

TEST_F(Automation, ScreenshotIsAPngOfTheCanvasSize) {
    Cmd({{"cmd", "step"}, {"frames", 3}});
    std::string file = profile.path() + ".png";
    Json r = Cmd({{"cmd", "screenshot"}, {"file", file}});
    ASSERT_EQ(r["ok"], true) << r.dump();
    std::ifstream in(file, std::ios::binary);
    // These 24 bytes are the 8-byte signature, the first chunk's length and type at 4 bytes each,
    // then width at offset 16 and height at 20.
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    ASSERT_EQ(in.gcount(), 24);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, head));
    // PNG stores numbers with the high byte first: 1920 is the bytes 0, 0, 7, 128, and 7 * 256 +
    // 128 = 1920.
    auto be32 = [&](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(be32(16), 1920);
    EXPECT_EQ(be32(20), 1080);
    std::remove(file.c_str());
}

TEST_F(Automation, ProfileAndClockAreReadAndWritten) {
    EXPECT_EQ(Cmd({{"cmd", "pref_set"}, {"key", "TestKey"}, {"int", 41}})["ok"], true);
    Json got = Cmd({{"cmd", "pref_get"}, {"key", "TestKey"}});
    EXPECT_EQ(got["exists"], true);
    EXPECT_EQ(got["int"], 41);
    EXPECT_EQ(Cmd({{"cmd", "pref_get"}, {"key", "NeverWritten"}})["exists"], false);
    EXPECT_EQ(Cmd({{"cmd", "clock"}, {"set", "2026-12-31T23:59:50"}})["now"], "2026-12-31T23:59:50");
    // Ten seconds reach midnight and five remain, so one advance carries through minute, hour,
    // day, month and year.
    EXPECT_EQ(Cmd({{"cmd", "clock"}, {"advance", 15}})["now"], "2027-01-01T00:00:05");
    EXPECT_EQ(Cmd({{"cmd", "clock"}, {"set", "2026-13-01T00:00:00"}})["ok"], false);
}

// Fault pinned: 2^64-1 wrapped to -1 on its way to int32, and 1e39 became an infinite float.
TEST_F(Automation, PrefSetRefusesNumbersThatDoNotFitTheirKind) {
    struct Case {
        const char* value;  // the JSON of the "int" or "float" member
        const char* member;
        bool ok;
    };
    // The int cases sit on both limits and one past each, then at 2^63 and 2^64-1, where a
    // narrower conversion would wrap. The largest float is about 3.4028e38, so 3.4e38 fits and
    // 1e39 does not. The accepted 3.4e38 must stay last, as the final check reads it back.
    const Case cases[] = {{"2147483647", "int", true},   {"-2147483648", "int", true},
                          {"2147483648", "int", false},  {"-2147483649", "int", false},
                          {"18446744073709551615", "int", false}, {"9223372036854775808", "int", false},
                          {"0.5", "float", true},        {"1e39", "float", false},
                          {"-1e39", "float", false},     {"3.4e38", "float", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.value);
        Json r = game.Command(std::string(R"({"cmd":"pref_set","key":"Coin",")") + c.member + "\":" + c.value + "}");
        EXPECT_EQ(r["ok"], c.ok) << r.dump();
        if (!c.ok && std::string(c.member) == "int") {
            EXPECT_NE(r.value("error", "").find(c.value), std::string::npos) << r.dump();
        }
    }
    EXPECT_EQ(Cmd({{"cmd", "pref_get"}, {"key", "Coin"}})["float"], 3.4e38f) << "only the sound ones were kept";
}

}  // namespace
