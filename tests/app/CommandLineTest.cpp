// The command line of the real binary: what a bad flag does to the exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "GameProcess.h"
#include "app/Flags.h"

namespace {

// These tests start the game with various arguments and check its exit status: 2 for a flag or
// value that cannot be accepted, 1 when the flags are fine but a profile or catalogue cannot be
// used, 0 for a normal end. One test calls the parser directly to see the values it yields. For
// the catalogue failures a temporary data folder is built with one file broken, and removed again
// when its object goes.
struct BadLine {
    std::vector<std::string> args;
    const char* why;
};

TEST(CommandLine, BadFlagOrValueExitsWithStatusTwo) {
    const BadLine cases[] = {
        {{"--no-such-flag"}, "unknown flag"},
        {{"--seed", "abc"}, "seed not a number"},
        {{"--seed", "-1"}, "negative seed"},
        {{"--seed"}, "seed without a value"},
        {{"--frames", "1.5"}, "fractional frame count"},
        {{"--ads", "sometimes"}, "unknown ad mode"},
        {{"--renderer", "vulkan"}, "an unknown way of drawing"},
        {{"--clock", "2026-02-31T10:00:00"}, "a date that does not exist"},
        {{"--clock", "yesterday"}, "not a date"},
        {{"--data", "/no/such/folder"}, "missing data folder"},
        {{"--headless=yes"}, "a switch given a value"},
        {{"--window", "2340"}, "a window size without its height"},
        {{"--window", "0x1080"}, "a window with no width"},
        {{"--window", "2340x1080x3"}, "a window size with a third number"},
        {{"--safe-area", "10,10,10"}, "three insets of four"},
        {{"--safe-area", "10,10,10,10,10"}, "five insets"},
        {{"--safe-area", "10,-5,0,0"}, "a negative inset"},
        {{"--safe-area", "a,b,c,d"}, "insets that are not numbers"},
    };
    for (const auto& c : cases) EXPECT_EQ(GameProcess::Run(c.args), 2) << c.why;
}

TEST(CommandLine, HelpExitsCleanly) { EXPECT_EQ(GameProcess::Run({"--help"}), 0); }

TEST(CommandLine, HelpListsTheBattleKeys) {
    GameProcess game({"--help"});
    std::string text;
    while (auto line = game.ReadLine()) text += *line + "\n";
    EXPECT_EQ(game.Wait(), 0);
    // The space after the short names keeps them from matching inside a longer word.
    for (const char* keys : {"Arrows / WASD", "1 - 5", "B ", "T ", "Esc ", "F11 "}) EXPECT_NE(text.find(keys), std::string::npos) << keys;
    for (const char* action : {"move", "skills", "eat a bean", "transform", "pause", "full screen"})
        EXPECT_NE(text.find(action), std::string::npos) << action;
}

TEST(CommandLine, ProfileThatCannotBeOpenedExitsWithStatusOne) {
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "1", "--profile", "/no/such/folder/profile.db"}), 1);
}

TEST(CommandLine, HeadlessRunStopsAfterItsFrames) {
    TempProfile profile;
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "3", "--profile", profile.path()}), 0);
}

TEST(CommandLine, ValuesAreReadInBothSpellings) {
    // The count passed to Parse must equal the entries here, program name included: 1 + 1 + 3 * 2
    // = 8.
    const char* argv[] = {"kiclash", "--seed=7", "--frames", "20", "--ads", "nofill", "--clock", "2026-03-04T05:06:07"};
    std::string error;
    auto flags = Flags::Parse(8, argv, &error);
    ASSERT_TRUE(flags) << error;
    EXPECT_EQ(*flags->seed, 7u);
    EXPECT_EQ(*flags->frames, 20);
    EXPECT_EQ(flags->ads, "nofill");
    EXPECT_EQ(flags->clock->ToIso(), "2026-03-04T05:06:07");
    const char* window[] = {"kiclash", "--window=2340x1080"};
    flags = Flags::Parse(2, window, &error);
    ASSERT_TRUE(flags) << error;
    EXPECT_EQ(flags->windowWidth, 2340);
    EXPECT_EQ(flags->windowHeight, 1080);
}

}  // namespace

namespace {

// A data folder with the real assets and catalogues, one of them broken.
class BrokenData {
public:
    explicit BrokenData(const std::string& file) {
        namespace fs = std::filesystem;
        std::string tag = file;
        // A slash would make a nested folder: strings/en.json becomes strings-en.json. The process
        // id keeps simultaneous runs apart.
        std::replace(tag.begin(), tag.end(), '/', '-');
        root_ = fs::temp_directory_path() / ("kiclash-broken-" + std::to_string(getpid()) + "-" + tag);
        // A leftover folder with the same name would make the symlink creation below throw.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        // Assets are only read, so a link will do; data is copied because one of its files is
        // overwritten next, and the source tree must stay whole.
        fs::create_directory_symlink(fs::path(KICLASH_SOURCE_DIR) / "assets", root_ / "assets");
        fs::copy(fs::path(KICLASH_SOURCE_DIR) / "data", root_ / "data", fs::copy_options::recursive);
        // The stream is a temporary, closed at the end of this statement, so the cut-off JSON is
        // on disk before a game starts.
        std::ofstream(root_ / "data" / file, std::ios::trunc) << "{\"broken\": ";
    }
    // The assets link itself is removed, not followed, so the real assets stay.
    ~BrokenData() { std::filesystem::remove_all(root_); }
    std::string path() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

TEST(CommandLine, BrokenCatalogueStopsTheStartWithStatusOne) {
    for (const char* file : {"heroes.json", "bosses.json", "levels.json", "strings/en.json"}) {
        // Built anew for each file, so only one catalogue is broken at a time and the status can
        // be laid to it.
        BrokenData data(file);
        TempProfile profile;
        EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "1", "--data", data.path(), "--profile", profile.path()}),
                  1)
            << file;
    }
}

}  // namespace
