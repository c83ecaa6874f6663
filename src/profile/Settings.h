#pragma once
// Settings: what the settings panel shows and changes, typed over the profile's setting keys.
// A change is written at once and counted in revision(): whatever a setting shapes (the battle
// controls, the text size, the effects) watches the count and applies the change in its next
// frame, so nothing holds a callback into a scene that has gone. The app owns one and hands it
// to the scenes; each start reads the stored settings back.
#include <cstdint>
#include <optional>
#include <string>

#include "profile/Profile.h"

class Settings {
public:
    enum class Layout { Normal, Mirrored };  // mirrored: the pad right, skills and bean left
    enum class Pad { Fixed, Floating };      // floating: its centre where the thumb lands
    enum class Size { Small, Normal, Large };
    static constexpr float kLargeText = 1.25f;
    static constexpr int32_t kLowestOpacity = 50, kFullOpacity = 100;

    explicit Settings(Profile& profile) : profile_(&profile) {}
    void Use(Profile& profile);  // another profile from here on (tests); counted as a change

    Layout layout() const;
    void SetLayout(Layout layout);
    Pad pad() const;
    void SetPad(Pad pad);
    Size size() const;
    void SetSize(Size size);
    float ControlScale() const;  // 0.8, 1 or 1.25
    int32_t opacity() const;     // percent, 50 to 100
    void SetOpacity(int32_t percent);
    // A buzz on a hit and on a skill's release; on by default, and only where the device has one.
    bool haptics() const;
    void SetHaptics(bool on);
    // No screen shake, background drift or full-screen flashes.
    bool reducedMotion() const;
    void SetReducedMotion(bool on);
    // The battle's camera shakes on heavy hits: while this is on and motion is not reduced.
    bool screenShake() const;
    void SetScreenShake(bool on);
    bool ShakeAllowed() const { return screenShake() && !reducedMotion(); }
    bool largeText() const;
    void SetLargeText(bool on);
    float TextScale() const { return largeText() ? kLargeText : 1.0f; }

    // Any setting by its profile key, as the driver and the panel's rows name them; false for a
    // key that is no setting.
    static bool IsSetting(const std::string& key);
    static std::optional<Profile::Setting> Named(const std::string& key);
    bool Set(const std::string& key, int32_t value);

    uint64_t revision() const { return revision_; }

private:
    int32_t Get(Profile::Setting s) const { return profile_->SettingValue(s); }
    void Put(Profile::Setting s, int32_t value);

    Profile* profile_;
    uint64_t revision_ = 1;
};
