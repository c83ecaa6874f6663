// The files the game keeps beside its profile (the lock, the sprite sizes and the sizes' partial
// write) are outside input like the profile: planted links, FIFOs, devices, huge or hostile
// contents and hard links must neither hang, nor be written through, nor let two games share a
// profile.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "TempDir.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A windowed run (SDL's dummy video driver in the tests) reads and writes the sizes file.
std::vector<std::string> Windowed(const std::string& profile) {
    return {"--frames", "20", "--seed", "1", "--ads", "nofill", "--window", "1280x720", "--profile", profile};
}

bool IsRegular(const std::string& path) {
    struct stat st {};
    return lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Faults pinned: a FIFO as the sizes file hung the game in open() before its first frame; a
// link to /dev/zero aborted it; huge files took minutes and gigabytes; a symlinked partial file
// or lock was written through, overwriting or creating its target.
TEST(SideFiles, HostileSideFilesAreIgnoredOrReplacedAndNeverWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(TempDir&, const std::string& profile)> plant;
        const char* logged;  // what the run reports, or nullptr
    };
    const std::string header = "sprite sizes for 1280x720\n";
    const Case cases[] = {
        {"sizes file a FIFO", [](TempDir&, const std::string& p) { ASSERT_EQ(mkfifo((p + ".sizes").c_str(), 0644), 0); },
         "is a FIFO"},
        {"sizes file a link to /dev/zero", [](TempDir&, const std::string& p) { fs::create_symlink("/dev/zero", p + ".sizes"); },
         "symbolic link"},
        {"sizes file a link to another file",
         [](TempDir& d, const std::string& p) { fs::create_symlink(d.File("victim"), p + ".sizes"); }, "symbolic link"},
        {"sizes file over its byte cap",
         [&](TempDir&, const std::string& p) {
             std::string body = header;
             while (body.size() < (300u << 10)) body += "1 40 30 ball_hero\n";
             Write(p + ".sizes", body);
         },
         "larger than"},
        {"sizes file over its entry cap",
         [&](TempDir&, const std::string& p) {
             std::string body = header;
             for (int i = 0; i < 5000; ++i) body += "1 " + std::to_string(1 + i % 900) + " 3 ball_hero\n";
             Write(p + ".sizes", body);
         },
         "more than"},
        {"sizes file with more for one scene than any screen draws",
         [&](TempDir&, const std::string& p) {
             std::string body = header;
             for (int i = 0; i < 20; ++i) body += "1 1280 " + std::to_string(700 + i) + " ball_hero\n";
             Write(p + ".sizes", body);
         },
         "than any screen draws"},
        {"sizes file with a size no screen draws",
         [&](TempDir&, const std::string& p) { Write(p + ".sizes", header + "1 40 30 ball_hero\n1 4000 4000 ball_hero\n"); },
         "larger than any screen draws"},
        {"partial sizes file a link to another file",
         [](TempDir& d, const std::string& p) { fs::create_symlink(d.File("victim"), p + ".sizes.new"); }, nullptr},
        {"lock a link to a missing file",
         [](TempDir& d, const std::string& p) { fs::create_symlink(d.File("victim"), p + ".lock"); }, nullptr},
        {"lock a FIFO", [](TempDir&, const std::string& p) { ASSERT_EQ(mkfifo((p + ".lock").c_str(), 0644), 0); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir("side");
        const std::string profile = dir.File("profile.db");
        const std::string victim = dir.File("victim");
        c.plant(dir, profile);
        const bool victimExisted = fs::exists(victim);
        std::string errors;
        EXPECT_EQ(GameProcess::Run(Windowed(profile), &errors), 0) << errors;
        if (c.logged) {
            EXPECT_NE(errors.find(c.logged), std::string::npos) << errors;
        }
        EXPECT_EQ(fs::exists(victim), victimExisted) << "nothing is written through a link";
        EXPECT_TRUE(IsRegular(profile + ".sizes")) << "the sizes are written afresh as a file of their own";
        EXPECT_EQ(Slurp(profile + ".sizes").rfind(header, 0), 0u);
        EXPECT_LT(fs::file_size(profile + ".sizes"), 64u << 10);
        EXPECT_FALSE(fs::exists(profile + ".sizes.new"));
        EXPECT_TRUE(IsRegular(profile + ".lock"));
        // The file written is read back whole by the next launch: it is no longer refused.
        EXPECT_EQ(GameProcess::Run(Windowed(profile), &errors), 0) << errors;
        EXPECT_EQ(errors.find("is ignored"), std::string::npos) << errors;
    }
}

// Fault pinned: the lock was named after the path, so two games through hard links to one
// profile both ran and each overwrote the other's progress.
TEST(SideFiles, TwoGamesThroughHardLinksToOneProfileCannotBothRun) {
    TempDir dir("side");
    const std::string profile = dir.File("profile.db"), other = dir.File("other.db");
    ASSERT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", profile}, nullptr), 0);
    fs::create_hard_link(profile, other);
    GameProcess first({"--headless", "--automation", "--profile", profile});
    ASSERT_TRUE(first.Send(Json({{"cmd", "step"}, {"frames", 1}}).dump()));
    ASSERT_TRUE(first.ReadLine());
    std::string errors;
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", other}, &errors), 1);
    EXPECT_NE(errors.find("already in use"), std::string::npos) << errors;
    EXPECT_EQ(first.Wait(), 0);
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", other}, &errors), 0) << errors;
}

// Fault pinned: a symlinked profile or a folder the game cannot write failed with SQLite's
// "unable to open database file", which named neither, and only on stderr: a player who
// started the game from the desktop saw nothing at all.
TEST(SideFiles, AProfileThatCannotBeUsedNamesTheCause) {
    TempDir dir("side");
    const std::string real = dir.File("real.db"), link = dir.File("link.db");
    ASSERT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", real}, nullptr), 0);
    fs::create_symlink(real, link);
    std::string errors;
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", link}, &errors), 1);
    EXPECT_NE(errors.find("symbolic link"), std::string::npos) << errors;
    EXPECT_EQ(errors.find("message box"), std::string::npos) << "headless, stderr alone: " << errors;
    // Windowed, the reason goes to a message box too (SDL's dummy driver here cannot show one).
    EXPECT_EQ(GameProcess::Run({"--frames", "2", "--profile", link}, &errors), 1);
    EXPECT_NE(errors.find("symbolic link"), std::string::npos) << errors;
    EXPECT_NE(errors.find("no message box could show this"), std::string::npos) << errors;
    fs::create_directory(dir.File("folder.db"));
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", dir.File("folder.db")}, &errors), 1);
    EXPECT_NE(errors.find("not a regular file"), std::string::npos) << errors;
    if (geteuid() != 0) return;  // a read-only folder, as root, takes a read-only mount
    const std::string frozen = dir.File("frozen");
    fs::create_directory(frozen);
    ASSERT_EQ(mount("tmpfs", frozen.c_str(), "tmpfs", MS_RDONLY, "size=64k"), 0);
    EXPECT_EQ(GameProcess::Run({"--headless", "--frames", "2", "--profile", frozen + "/p.db"}, &errors), 1);
    EXPECT_NE(errors.find("cannot be written"), std::string::npos) << errors;
    umount2(frozen.c_str(), MNT_DETACH);
}

}  // namespace
