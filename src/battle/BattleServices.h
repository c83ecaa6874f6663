#pragma once
// The run's services a battle uses, handed to its scripts by the scene builder: the sounds and
// music, the lower banner, the loading screen that leaves the battle, and the ad service. A
// service that is not there (a test that builds only part of a battle, a run without ads) turns
// its calls into nothing.
#include <string>

#include "ads/AdAction.h"
#include "platform/Ref.h"
#include "profile/AudioMusic.h"
#include "profile/AudioSound.h"

class AdmobManager;
class AudioManager;
class LoadScene;
class Notification;

class BattleServices {
public:
    Ref<AudioManager> audio;
    Ref<Notification> banners;
    Ref<LoadScene> loading;
    Ref<AdmobManager> ads;

    void Play(AudioSound sound) const;
    void Music(AudioMusic track) const;
    void HoldMusicForPause(bool held) const;  // the pause panel pauses the music while it shows
    void Below(const std::string& text) const;
    void LoadingSceneAsync(int scene) const;  // leaves the battle through its loading screen

    bool HasAds() const { return bool(ads); }
    // pays: what the video earns, in the words its caption shows ("600 coins")
    void ShowReward(AdAction complete, AdAction fail, const std::string& placement, const std::string& pays = {}) const;
    void ShowInter(const std::string& placement) const;
};
