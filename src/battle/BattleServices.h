#pragma once
// The run's services a battle uses, handed to its scripts by the scene builder: the sounds and
// music, the lower banner, the loading screen that leaves the battle, the ad service, and the
// device's buzz as the player's settings allow it. A
// service that is not there (a test that builds only part of a battle, a run without ads) turns
// its calls into nothing.
#include <initializer_list>
#include <string>

#include "ads/AdAction.h"
#include "platform/Ref.h"
#include "profile/AudioMusic.h"
#include "profile/AudioSound.h"

class AdmobManager;
class AudioManager;
class Haptics;
class LoadScene;
class Notification;
class Settings;
class Strings;

class BattleServices {
public:
    Ref<AudioManager> audio;
    Ref<Notification> banners;
    Ref<LoadScene> loading;
    Ref<AdmobManager> ads;
    Haptics* haptics = nullptr;         // the app's: they outlive every scene
    Settings* settings = nullptr;
    const Strings* strings = nullptr;   // the texts the player reads; none: each text reads as its key

    void Play(AudioSound sound) const;
    void Music(AudioMusic track) const;
    void HoldMusicForPause(bool held) const;  // the pause panel pauses the music while it shows
    void Below(const std::string& text) const;
    std::string Text(const std::string& key, std::initializer_list<std::string> values = {}) const;
    std::string Data(const std::string& text) const;  // a catalogue's text, in the texts' locale
    static constexpr int kHitPulse = 60, kReleasePulse = 25;  // milliseconds
    void Buzz(int milliseconds) const;  // only where the device has it and the player wants it
    void LoadingSceneAsync(int scene) const;  // leaves the battle through its loading screen

    bool HasAds() const { return bool(ads); }
    // pays: what the video earns, in the words its caption shows ("600 coins")
    void ShowReward(AdAction complete, AdAction fail, const std::string& placement, const std::string& pays = {}) const;
    void ShowInter(const std::string& placement) const;
};
