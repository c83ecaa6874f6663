/*
 * Passes a battle script's requests on to the audio, banner, loading, ad and device services.
 * Calls made through a Ref fetch the pointer anew and do nothing when it is null. Text lookups
 * instead fall back to their own input, so callers still get a string to show.
 */
#include "battle/BattleServices.h"

#include "ads/AdmobManager.h"
#include "platform/Haptics.h"
#include "platform/Object.h"
#include "platform/Strings.h"
#include "profile/AudioManager.h"
#include "profile/LoadScene.h"
#include "profile/Notification.h"
#include "profile/Settings.h"

void BattleServices::Play(AudioSound sound) const {
    if (AudioManager* a = audio.get()) a->PlaySound(sound);
}

void BattleServices::Music(AudioMusic track) const {
    if (AudioManager* a = audio.get()) a->PlayMusic(track);
}

void BattleServices::HoldMusicForPause(bool held) const {
    if (AudioManager* a = audio.get()) a->HoldMusic(MusicHold::Game, held);
}

void BattleServices::Below(const std::string& text) const {
    if (Notification* n = banners.get()) n->Below(text);
}

// Without a string table the values are dropped and the bare key comes back.
std::string BattleServices::Text(const std::string& key, std::initializer_list<std::string> values) const {
    return strings ? strings->Format(key, values) : key;
}

std::string BattleServices::Data(const std::string& text) const { return strings ? strings->Data(text) : text; }

// Missing settings count as consent; missing or unsupported haptics do not.
void BattleServices::Buzz(int milliseconds) const {
    if (haptics && haptics->Supported() && (!settings || settings->haptics())) haptics->Pulse(milliseconds);
}

void BattleServices::LoadingSceneAsync(int scene) const {
    if (LoadScene* l = loading.get()) l->LoadingSceneAsync(scene);
}

// With no ad service neither complete nor fail is invoked here, so a caller waiting on either must
// check HasAds first.
void BattleServices::ShowReward(AdAction complete, AdAction fail, const std::string& placement,
                                const std::string& pays) const {
    if (AdmobManager* a = ads.get()) a->ShowReward(std::move(complete), std::move(fail), placement, pays);
}

void BattleServices::ShowInter(const std::string& placement) const {
    if (AdmobManager* a = ads.get()) a->ShowInter(placement);
}
