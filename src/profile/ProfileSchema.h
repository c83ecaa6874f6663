#pragma once
// ProfileSchema: every key the profile keeps, with its kind, the value an absent key reads as,
// and the range a stored value must lie in. The load-time checks read it, and so does anything
// that lists, exports or edits the profile as a whole.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/StoredValues.h"

enum class StoredKind { Int, Float };

struct KeySpec {
    // How the key is formed: the name alone, or the name followed by an index in decimal.
    enum class Index { None, Slot, Kind, Hero, Order, Level };

    std::string_view name;
    Index index = Index::None;
    StoredKind kind = StoredKind::Int;
    double fallback = 0;       // what an absent key reads as
    double low = 0, high = 0;  // a stored value outside [low, high] is damage
    // Bounded by the hero catalogue once it is known: a hero id, or a number of heroes.
    enum class Heroes { Unbounded, Id, Count } heroes = Heroes::Unbounded;
    // A property of the profile: its default is written when the profile opens, so a fresh
    // profile holds it from the start (indexed: at index 0).
    bool writtenAtOpen = false;
    std::string_view meaning;

    int IndexCount() const;  // how many indexes exist; 0 for none or open-ended
};

class ProfileSchema {
public:
    static constexpr double kAny = std::numeric_limits<int32_t>::max();
    static constexpr double kAnyBelow = std::numeric_limits<int32_t>::min();

    static const std::vector<KeySpec>& Keys();
    // The spec of a key as stored ("IdHeroUnlock3": IdHeroUnlock, index 3), or null for a key
    // the game does not know.
    static const KeySpec* Find(std::string_view key, int32_t* index = nullptr);
    // Why value cannot be what the profile keeps under key ("" when it can). heroCount bounds
    // hero ids once the catalogue is known (0: not yet). A key the game does not know is kept.
    static std::string Check(const std::string& key, const StoredValue& value, int32_t heroCount);
};
