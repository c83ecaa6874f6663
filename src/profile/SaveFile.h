#pragma once
// SaveFile: the whole profile as one file the player can carry from one device to another (a
// phone's browser, a desktop). JSON: the game's name, the format's version, when it was made,
// every key the profile keeps with its value, and a checksum over all of that. Reading checks
// the size, the nesting, the version, the checksum and every key's kind and range (the profile's
// schema) before it hands anything back, so a damaged, foreign, truncated or hostile file is
// refused whole with a message naming what is wrong.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/Clock.h"
#include "platform/StoredValues.h"

class SaveFile {
public:
    static constexpr int kVersion = 1;
    static constexpr const char* kGame = "Ki Clash";
    static constexpr size_t kMaxBytes = 1 << 20;  // a real save is a few kilobytes
    static constexpr size_t kMaxKeys = 4096;
    static constexpr int kMaxDepth = 8;  // a save nests three levels: the file, its keys, none deeper
    static constexpr const char* kFileName = "ki-clash-save.json";

    // The values the profile's schema knows, as a save made at `at`.
    static std::string Write(const StoredValues& values, const DateTime& at);
    // "" with *out set to the file's values, or why the file is refused (*out then untouched).
    // heroCount bounds hero ids by the hero catalogue (0: not known).
    static std::string Read(const std::string& text, int32_t heroCount, StoredValues* out);

    static uint32_t Crc32(std::string_view bytes);  // IEEE 802.3, as zip and PNG use
};
