#pragma once
// The game's two faces, both from Debian's fonts-inter: a heavy slanted display face for
// titles, buttons and numbers (it matches the logo's lettering) and an upright bold face for
// body text. Labels pick the display face with `bold` (the default) and the body face without.
#include <string>

namespace fonts {

inline constexpr const char* kDisplay = "InterDisplay-BlackItalic.otf";
inline constexpr const char* kBody = "Inter-Bold.otf";
inline constexpr const char* kSystemFolder = "/usr/share/fonts/opentype/inter/";

// A face beside the game's files (root/assets/fonts: the browser build's cut copies), else the
// installed one.
std::string Path(const std::string& root, const char* file);

}  // namespace fonts
