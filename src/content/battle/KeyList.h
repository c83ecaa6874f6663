#pragma once
// The battle's desktop keys, as the player reads them: the first battle's overlay, the pause
// panel, --help and the README all list these, in the words of the table of texts
// (keys.<id>.keys names the keys, keys.<id>.does what they do).
#include <string>

#include "platform/Strings.h"

namespace content {

inline constexpr const char* kBattleKeys[] = {"move", "skills", "bean", "transform", "pause", "fullscreen"};

inline std::string KeyText(const Strings& texts, const char* id, const char* part) {
    return texts(std::string("keys.") + id + "." + part);
}

// "  Arrows / WASD   move" lines, one a key, each ending in a newline.
inline std::string KeyListText(const Strings& texts, const std::string& indent) {
    std::string out;
    for (const char* id : kBattleKeys) {
        std::string keys = KeyText(texts, id, "keys");
        keys.resize(16, ' ');
        out += indent + keys + KeyText(texts, id, "does") + "\n";
    }
    return out;
}

}  // namespace content
