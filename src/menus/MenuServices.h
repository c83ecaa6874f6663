#pragma once
// The shared services as the menu scripts call them: sounds, music, banners, the loading screen
// and the rewarded video. A scene built without one of them (a test, a tool) loses only that
// service's effect.
#include <functional>
#include <string>

#include "ads/AdmobManager.h"
#include "profile/AudioManager.h"
#include "profile/GameManager.h"
#include "profile/LoadScene.h"
#include "profile/Notification.h"

namespace menus {

inline void PlaySound(AudioSound sound) {
    if (AudioManager::instance) AudioManager::instance->PlaySound(sound);
}
inline void PlayClick() { PlaySound(AudioSound::ClickButton); }
inline void PlaySuccess() { PlaySound(AudioSound::Success); }
inline void PlayMenuMusic() {
    if (AudioManager::instance) AudioManager::instance->PlayMusic(AudioMusic::Basic);
}

inline void ShowBelow(const std::string& text) {
    if (Notification::instance) Notification::instance->Below(text);
}

// The navigation of GameManager runs through this scene's loading screen.
inline bool CanLoad() { return LoadScene::instance != nullptr; }
inline void LoadFixed(int scene) {
    if (CanLoad()) LoadScene::instance->LoadingSceneIsDone(scene);
}
inline void LoadRandom(int scene) {
    if (CanLoad()) LoadScene::instance->LoadingSceneAsync(scene);
}

inline void OpenShop(int lastscene, int idshop) {
    if (CanLoad()) GameManager::OpenShop(lastscene, idshop);
}
inline void OpenLevel(int lastscene) {
    if (CanLoad()) GameManager::OpenLevel(lastscene);
}
inline void OpenHero(int lastscene) {
    if (CanLoad()) GameManager::OpenHero(lastscene);
}

// Tests stand in for the ad network here (complete, fail); empty in the game.
inline std::function<void(std::function<void()>, std::function<void()>)>& RewardVideoStandIn() {
    static std::function<void(std::function<void()>, std::function<void()>)> standIn;
    return standIn;
}

// A rewarded video: false when there is no ad service to ask (nothing happens then). pays is
// what the video gives, for the video to say it.
inline bool ShowRewardVideo(std::function<void()> complete, std::function<void()> fail, const std::string& placement,
                            const std::string& pays = {}) {
    if (RewardVideoStandIn()) {
        RewardVideoStandIn()(std::move(complete), std::move(fail));
        return true;
    }
    if (!AdmobManager::instance) return false;
    AdmobManager::instance->ShowReward(std::move(complete), std::move(fail), placement, pays);
    return true;
}

// "300 coins", "1 gem", "2 beans": an amount of currency 0 (coins), 1 (gems) or 2 (beans).
inline std::string Amount(int amount, int currency) {
    static const char* const kNames[3][2] = {{"coin", "coins"}, {"gem", "gems"}, {"bean", "beans"}};
    if (currency < 0 || currency > 2) return std::to_string(amount);
    return std::to_string(amount) + " " + kNames[currency][amount == 1 ? 0 : 1];
}

}  // namespace menus
