/*
 * Prefers the font file under root and otherwise names the system one, without checking that it
 * exists.
 */
#include "app/GameFonts.h"

#include <filesystem>

namespace fonts {

std::string Path(const std::string& root, const char* file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path local = fs::path(root) / "assets" / "fonts" / file;
    if (fs::exists(local, ec)) return local.string();
    return std::string(kSystemFolder) + file;
}

}  // namespace fonts
