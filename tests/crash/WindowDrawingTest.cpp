// How a window draws: OpenGL where a GPU draws it, else SDL's software renderer into the
// window's surface (a machine with no render node, or an OpenGL rasterised on the processor);
// --renderer chooses. The game says which at start, on stderr.
#include <gtest/gtest.h>

#include <filesystem>

#include "GameProcess.h"
#include "TempDir.h"

namespace {

TEST(WindowDrawing, TheWayAWindowDrawsIsChosenAndSaid) {
    const bool renderNode = [] {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator("/dev/dri", ec))
            if (e.path().filename().string().rfind("renderD", 0) == 0) return true;
        return false;
    }();
    struct Case {
        std::vector<std::string> flags;
        const char* said;
    } cases[] = {
        {{"--renderer", "software"}, "drawing with the software renderer: asked for"},
        // SDL's dummy video driver has no OpenGL: asked for, it falls back to software.
        {{"--renderer", "gl"}, "drawing with the software renderer: no GPU renderer"},
        {{}, renderNode ? "drawing with the software renderer: no GPU renderer" : "drawing with the software renderer: no GPU render node"},
    };
    for (const Case& c : cases) {
        TempDir dir("drawing");
        std::vector<std::string> args{"--frames", "3", "--profile", dir.File("p.db")};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        std::string errors;
        EXPECT_EQ(GameProcess::Run(args, &errors), 0) << errors;
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    }
}

}  // namespace
