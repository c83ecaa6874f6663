#pragma once
// The battle's desktop keys, as the player reads them: the first battle's overlay, the pause
// panel, --help and the README all list these.
#include <string>

namespace content {

struct KeyLine {
    const char* keys;
    const char* action;
};

inline constexpr KeyLine kBattleKeys[] = {
    {"Arrows / WASD", "move"}, {"1 - 5", "skills"},   {"B", "eat a bean"},
    {"T", "transform"},        {"Esc", "pause"},      {"F11", "full screen"},
};

// "  Arrows / WASD   move" lines, one a key, each ending in a newline.
inline std::string KeyListText(const std::string& indent) {
    std::string out;
    for (const KeyLine& k : kBattleKeys) {
        std::string keys = k.keys;
        keys.resize(16, ' ');
        out += indent + keys + k.action + "\n";
    }
    return out;
}

}  // namespace content
