#pragma once
// The command line: every flag of the desktop game, checked before anything starts.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Clock.h"
#include "platform/Screen.h"

struct Flags {
    bool headless = false;
    bool automation = false;
    bool autoplay = false;
    bool help = false;
    std::string profile;  // empty: the default profile in the user's data folder
    std::string exportProfile, importProfile;  // a save file to write or read, then stop
    std::optional<uint32_t> seed;
    std::optional<DateTime> clock;
    std::string ads;                // "", "fill", "nofill" or "failopen"
    std::optional<int64_t> frames;  // stop after this many frames
    std::string data;               // empty: beside the binary, then the source tree
    int windowWidth = 1280, windowHeight = 720;  // the window; headless, the shape of a screenshot
    Insets safeArea;                             // window pixels kept clear of buttons and text
    std::string renderer;  // "", "gl" or "software": how a window draws (empty: software where no GPU is)
    std::string locale = "en";  // "en", or "pseudo": every text longer and accented, to try the layouts

    // Parses argv; on a bad command line returns nullopt with *error naming what was wrong.
    static std::optional<Flags> Parse(int argc, const char* const* argv, std::string* error);
    static std::string Usage();
};
