/*
 * Translates between the typed settings and the int32 values the profile stores. Getters decode
 * what Get reads, and setters encode and go through Put, which alone decides whether a write
 * happens and the revision moves on. Access by key name joins the same path once Named has found
 * the setting.
 */
#include "profile/Settings.h"

#include <array>
#include <string>

namespace {
using S = Profile::Setting;
// Named searches this list, so a setting missing here is refused by Set and IsSetting. The array's
// size must grow with it.
constexpr std::array<S, 8> kAll{S::ControlLayout, S::PadFloating,   S::ControlSize, S::ControlOpacity,
                                S::Haptics,       S::ReducedMotion, S::LargeText,   S::ScreenShake};
}  // namespace

void Settings::Use(Profile& profile) {
    profile_ = &profile;
    // No value is written, but watchers of the count must read everything again from the new
    // profile.
    ++revision_;
}

void Settings::Put(Profile::Setting s, int32_t value) {
    // An equal value is not enough to skip the write: an absent key also reads as a value, so
    // choosing the default for the first time still stores it. Repeating a stored choice neither
    // writes nor counts.
    if (Get(s) == value && profile_->HasRaw(Profile::SettingKey(s))) return;
    profile_->SetSetting(s, value);
    ++revision_;
}

Settings::Layout Settings::layout() const { return Get(S::ControlLayout) == 1 ? Layout::Mirrored : Layout::Normal; }
void Settings::SetLayout(Layout layout) { Put(S::ControlLayout, layout == Layout::Mirrored ? 1 : 0); }
Settings::Pad Settings::pad() const { return Get(S::PadFloating) == 1 ? Pad::Floating : Pad::Fixed; }
void Settings::SetPad(Pad pad) { Put(S::PadFloating, pad == Pad::Floating ? 1 : 0); }

Settings::Size Settings::size() const {
    // Stored as 0, 1 and 2; a value other than 0 or 2 reads as Normal.
    switch (Get(S::ControlSize)) {
        case 0: return Size::Small;
        case 2: return Size::Large;
        default: return Size::Normal;
    }
}
void Settings::SetSize(Size size) { Put(S::ControlSize, size == Size::Small ? 0 : size == Size::Large ? 2 : 1); }

float Settings::ControlScale() const {
    switch (size()) {
        case Size::Small: return 0.8f;
        case Size::Large: return 1.25f;
        case Size::Normal: break;
    }
    return 1.0f;
}

int32_t Settings::opacity() const { return Get(S::ControlOpacity); }
void Settings::SetOpacity(int32_t percent) { Put(S::ControlOpacity, percent); }
bool Settings::haptics() const { return Get(S::Haptics) == 1; }
void Settings::SetHaptics(bool on) { Put(S::Haptics, on ? 1 : 0); }
bool Settings::reducedMotion() const { return Get(S::ReducedMotion) == 1; }
void Settings::SetReducedMotion(bool on) { Put(S::ReducedMotion, on ? 1 : 0); }
bool Settings::screenShake() const { return Get(S::ScreenShake) == 1; }
void Settings::SetScreenShake(bool on) { Put(S::ScreenShake, on ? 1 : 0); }
bool Settings::largeText() const { return Get(S::LargeText) == 1; }
void Settings::SetLargeText(bool on) { Put(S::LargeText, on ? 1 : 0); }

std::optional<Profile::Setting> Settings::Named(const std::string& key) {
    for (S s : kAll)
        if (key == Profile::SettingKey(s)) return s;
    return std::nullopt;
}

bool Settings::IsSetting(const std::string& key) { return Named(key).has_value(); }

bool Settings::Set(const std::string& key, int32_t value) {
    const auto s = Named(key);
    if (s) Put(*s, value);
    // True means the key is known, even when Put found nothing to change.
    return s.has_value();
}
