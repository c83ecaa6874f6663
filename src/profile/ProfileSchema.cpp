/*
 * Holds the table of keys a profile may contain and matches raw keys and values against it. Small
 * builders assemble each row, and MakeKeys lists the rows. Keys() builds that table on first use,
 * Find turns a key string into its row and index, and Check goes through Find to judge a value's
 * type and range. Nothing here touches a store: values come in as arguments and the verdict goes
 * out as text.
 */
#include "profile/ProfileSchema.h"

#include <cmath>

namespace {

using Index = KeySpec::Index;
using Heroes = KeySpec::Heroes;
constexpr double kAny = ProfileSchema::kAny;
constexpr double kBelow = ProfileSchema::kAnyBelow;

// Bounds and fallback are doubles so that whole-number and fraction keys share one row type. The
// kind stays at KeySpec's default here; Volume overrides it.
KeySpec Int(std::string_view name, double fallback, double low, double high, std::string_view meaning) {
    KeySpec k;
    k.name = name;
    k.fallback = fallback;
    k.low = low;
    k.high = high;
    k.meaning = meaning;
    return k;
}

// Like the two wrappers below, takes a copy and returns it changed, so they nest in any order.
// Keys whose absence carries a meaning, such as RedNotiHero, StatusSpin and AdLastAppOpen, stay
// out of this wrapper.
KeySpec Property(KeySpec k) {
    k.writtenAtOpen = true;
    return k;
}

// The name becomes a prefix: the number follows it directly, as in "TimeLive2", and the bare name
// no longer matches in Find.
KeySpec Indexed(KeySpec k, Index index) {
    k.index = index;
    return k;
}

// The row's own high stays kAny, since the size of the roster is not known here; Check narrows it
// once it is given a hero count.
KeySpec BoundByHeroes(KeySpec k, Heroes heroes) {
    k.heroes = heroes;
    return k;
}

// Check accepts only a stored float for these keys, so even a whole 1 held as an integer is
// refused.
KeySpec Volume(std::string_view name, std::string_view meaning) {
    KeySpec k = Int(name, 0, 0, 1, meaning);
    k.kind = StoredKind::Float;
    return k;
}

// For switches that are off by default. One that starts on needs Int with fallback 1, as
// ScreenShake and Haptics do.
KeySpec Flag(std::string_view name, std::string_view meaning) { return Int(name, 0, 0, 1, meaning); }

// Names may be prefixes of one another, but no name may equal an indexed name plus digits, or Find
// could take the wrong row. The 1200 limits equal Profile::kCooldownSeconds; a longer cooldown
// there needs them raised too, or its stored seconds fail Check.
std::vector<KeySpec> MakeKeys() {
    return {
        // --- the properties of GameManager ---
        Property(Int("Coin", 200, kBelow, kAny, "coin balance")),
        Property(Int("Gem", 15, kBelow, kAny, "gem balance")),
        Property(Int("Bean", 10, kBelow, kAny, "healing beans")),
        Property(BoundByHeroes(Int("HeroActive", 0, 0, kAny, "hero the battle starts with"), Heroes::Id)),
        Property(BoundByHeroes(Int("NumberHeroUnlock", 1, 1, kAny, "length of the unlocked-hero list"), Heroes::Count)),
        Property(Indexed(BoundByHeroes(Int("IdHeroUnlock", 0, 0, kAny, "hero id at a place of the unlocked-hero list"),
                                       Heroes::Id),
                         Index::Order)),
        Indexed(Int("UnlockHero", 0, 0, 1, "1 unlocked, 0 locked (hero 0 reads unlocked)"), Index::Hero),
        Property(Int("LevelUnlock", 1, 1, kAny, "number of open levels")),
        Property(Int("LevelSelect", 0, 0, kAny, "index of the level to fight")),
        Property(Int("AmountGotDaily", 0, 0, 6, "daily reward days claimed in the current cycle")),
        Property(Int("DayGotDailyLast", 0, 0, 31, "day of the month of the last daily claim")),
        Property(Int("DayGotSpinLast", 0, 0, 31, "day of the month the spin last started a day")),
        // --- the screens' own keys ---
        Volume("ValueMusic", "music volume"),
        Volume("ValueSound", "sound-effect volume"),
        Flag("RedNotiHero", "the roster button's red dot seen (its absence: the home screen's first start)"),
        Flag("RedNotiShop", "the shop button's red dot seen"),
        Flag("RedNotiFree", "the free gifts button's red dot seen"),
        Flag("RedNotiDaily", "the daily reward button's red dot seen"),
        Flag("RedNotiSpin", "the lucky spin button's red dot seen"),
        Indexed(Flag("Status", "a free gift cooling down"), Index::Slot),
        Indexed(Int("TimeLive", 0, 0, 1200, "a free gift's cooldown seconds left at its last tick"), Index::Slot),
        Indexed(Int("TimeNow", 0, kBelow, kAny, "the 30-day profile clock at a free gift's last tick"), Index::Slot),
        Indexed(Flag("StatusShop", "a shop video offer cooling down"), Index::Slot),
        Indexed(Int("TimeLiveShop", 0, 0, 1200, "a shop offer's cooldown seconds left at its last tick"), Index::Slot),
        Indexed(Int("TimeNowShop", 0, kBelow, kAny, "the 30-day profile clock at a shop offer's last tick"), Index::Slot),
        Flag("StatusSpin", "the day's spin turns used up, a video offered (its absence: never started)"),
        Int("NumberSpin", 0, 0, kAny, "spin turns left today"),
        Int("NumberVideo", 0, 0, kAny, "videos that may still buy a spin turn today"),
        Flag("KeyHelpShown", "the battle's key list shown once"),
        // --- dates as dates: whole days since 1970-01-01, seconds since 2020-01-01 ---
        Int("DayDailyLast", 0, 0, kAny, "calendar day of the last daily claim"),
        Int("DaySpinLast", 0, 0, kAny, "calendar day the spin last started a day"),
        Indexed(Int("TimeAt", 0, kBelow, kAny, "seconds since 2020 at a free gift's last tick"), Index::Slot),
        Indexed(Int("TimeAtShop", 0, kBelow, kAny, "seconds since 2020 at a shop offer's last tick"), Index::Slot),
        // --- rewards shown and not yet paid ---
        Indexed(Int("OwedFree", 0, 0, kAny, "a free gift's reward owed"), Index::Slot),
        Indexed(Int("OwedShop", 0, 0, kAny, "a shop offer's reward owed"), Index::Slot),
        Indexed(Int("OwedSpin", 0, 0, kAny, "a spin prize owed, by kind: coins, gems, beans, turns"), Index::Kind),
        Int("OwedVictory", 0, 0, kAny, "the victory video's coins owed"),
        // --- what the house ad network remembers of the player ---
        Int("AdLastAppOpen", 0, kBelow, kAny,
            "seconds since 2020 at the last app-open advert shown, or at the first launch (its absence: never launched)"),
        Int("AdVictories", 0, 0, kAny, "victories the ad network has counted, one interstitial request each"),
        // --- how the screen is drawn ---
        Flag("Sharp", "1: every pixel of the screen; 0: at most 2 pixels a point"),
        Flag("BatterySaver", "1: 30 frames a second"),
        // --- comfort ---
        Int("ScreenShake", 1, 0, 1, "the camera shakes on heavy hits and explosions (0: still, for reduced motion)"),
        // --- mastery ---
        Indexed(Int("LevelStars", 0, 0, 3, "stars of a level's best win, from the HP left (0: never won)"), Index::Level),
        // --- the player's settings ---
        Flag("ControlLayout", "battle controls: 0 pad left, 1 mirrored (pad right, skills and bean left)"),
        Flag("PadFloating", "the pad: 0 fixed, 1 floating (its centre where the thumb lands)"),
        Int("ControlSize", 1, 0, 2, "battle controls: 0 small, 1 normal, 2 large"),
        Int("ControlOpacity", 100, 50, 100, "battle controls' opacity in percent"),
        Int("Haptics", 1, 0, 1, "a buzz when the hero is hit and when a skill is released, where the device has one"),
        Flag("ReducedMotion", "no screen shake, no background drift, no full-screen flashes"),
        Flag("LargeText", "text 1.25 times its size"),
    };
}

// "3" but not "03", "", "-1" or "3a".
bool ParseIndex(std::string_view digits, int32_t* out) {
    // Nine digits reach at most 999999999, which fits int32_t, so the sum below cannot overflow.
    // Refusing leading zeros gives each index exactly one spelling.
    if (digits.empty() || digits.size() > 9 || (digits.size() > 1 && digits[0] == '0')) return false;
    int32_t n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    *out = n;
    return true;
}

// The cast drops the decimals that std::to_string would print for a double: 1200 reads "1200", not
// "1200.000000".
std::string Number(double v) {
    if (v >= kAny) return "any";
    return std::to_string(static_cast<long long>(v));
}

}  // namespace

// 0 means no fixed count, not that no index is allowed: Find then skips its upper limit. The 3
// must agree with Profile::kOfferSlots.
int KeySpec::IndexCount() const {
    switch (index) {
        case Index::Slot: return 3;
        case Index::Kind: return 4;
        default: return 0;
    }
}

// Never destroyed: an engine torn down at exit still pays what its popups owe.
const std::vector<KeySpec>& ProfileSchema::Keys() {
    // Built once, on the first call, and not changed afterwards, so the row pointers Find hands
    // out stay valid until the process ends.
    static const std::vector<KeySpec>* keys = new std::vector<KeySpec>(MakeKeys());
    return *keys;
}

// Returns null for an unknown key and then leaves *index alone; a key without an index sets it to
// 0. The caller may pass null for index.
const KeySpec* ProfileSchema::Find(std::string_view key, int32_t* index) {
    for (const KeySpec& spec : Keys()) {
        // substr stops at the key's end, so a key shorter than the name just compares unequal, and
        // the next substr is always in range.
        if (key.substr(0, spec.name.size()) != spec.name) continue;
        const std::string_view rest = key.substr(spec.name.size());
        if (spec.index == Index::None) {
            if (!rest.empty()) continue;
            if (index) *index = 0;
            return &spec;
        }
        int32_t n = 0;
        // Moves on instead of giving up: "TimeLiveShop1" first meets "TimeLive", leaving "Shop1",
        // which is no number, and finds its own row later.
        if (!ParseIndex(rest, &n)) continue;
        // "OwedSpin3" passes and "OwedSpin4" does not, while "LevelStars250" has no count to
        // exceed.
        if (spec.IndexCount() > 0 && n >= spec.IndexCount()) continue;
        if (index) *index = n;
        return &spec;
    }
    return nullptr;
}

// An empty result means no objection; otherwise the text says what is wrong with the value. A
// heroCount of 0 or less leaves the hero keys without a roster limit.
std::string ProfileSchema::Check(const std::string& key, const StoredValue& value, int32_t heroCount) {
    const KeySpec* spec = Find(key);
    // A key outside the table draws no objection, so an empty result does not prove that the key
    // is known.
    if (!spec) return "";
    double v = 0;
    if (spec->kind == StoredKind::Float) {
        const float* f = std::get_if<float>(&value);
        if (!f) return "a whole number where a fraction from 0 to 1 belongs";
        v = *f;
        // Must come before the range test: NaN compares false with both bounds and would pass it.
        if (!std::isfinite(v)) return "a number that is no number";
    } else {
        const int32_t* i = std::get_if<int32_t>(&value);
        if (!i) return "a fraction where a whole number belongs";
        v = *i;
    }
    double high = spec->high;
    // With 5 heroes, ids run from 0 to 4 while the count may reach 5.
    if (heroCount > 0 && spec->heroes == KeySpec::Heroes::Id) high = heroCount - 1;
    if (heroCount > 0 && spec->heroes == KeySpec::Heroes::Count) high = heroCount;
    if (v < spec->low || v > high) {
        if (spec->heroes == KeySpec::Heroes::Id) return "no hero id";
        if (spec->heroes == KeySpec::Heroes::Count) return "a hero count out of range";
        if (spec->kind == StoredKind::Float) return "a value outside 0 to 1";
        // ControlOpacity at 40 gives "a value outside 50 to 100", LevelUnlock at 0 "a value
        // outside 1 to any".
        return "a value outside " + Number(spec->low) + " to " + Number(high);
    }
    return "";
}
