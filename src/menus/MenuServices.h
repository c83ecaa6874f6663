#pragma once
// MenuServices: what a menu script calls beyond its own scene objects (the profile, sounds and
// music, the scene's banners and loading screen, the rewarded video, the texts the player
// reads), handed to it by its scene's builder. A service left out (a test, a tool) loses only its own effect.
#include <functional>
#include <initializer_list>
#include <string>

#include "platform/Device.h"
#include "platform/Object.h"
#include "platform/Strings.h"
#include "profile/AudioManager.h"
#include "profile/LoadScene.h"
#include "profile/Notification.h"
#include "profile/SceneNumber.h"

class Profile;

// Asks for a rewarded video: complete runs once after it was shown and closed, fail when none
// can be shown. False when there is no ad service to ask (nothing happens then). pays says what
// the video gives ("300 coins"), for the video to say it.
using RewardedVideo = std::function<bool(std::function<void()> complete, std::function<void()> fail,
                                         const std::string& placement, const std::string& pays)>;

class MenuServices {
public:
    Profile* profile = nullptr;
    Ref<AudioManager> audio;
    Ref<Notification> banners;
    Ref<LoadScene> loading;
    RewardedVideo video;
    Device* device = nullptr;  // the phone, page or desktop around the game
    const Strings* strings = nullptr;  // none: each text reads as its key

    // The text under key, its {0}, {1}, ... filled with values.
    std::string Text(const std::string& key, std::initializer_list<std::string> values = {}) const {
        return strings ? strings->Format(key, values) : key;
    }
    // "300 coins", "1 gem", "2 beans": an amount of currency 0 (coins), 1 (gems) or 2 (beans).
    std::string Amount(int amount, int currency) const {
        static const char* const kWords[3] = {"currency.coin_", "currency.gem_", "currency.bean_"};
        if (currency < 0 || currency > 2) return std::to_string(amount);
        return Text(std::string(kWords[currency]) + (amount == 1 ? "one" : "other"), {std::to_string(amount)});
    }

    void PlaySound(AudioSound sound) const {
        if (AudioManager* a = audio.get()) a->PlaySound(sound);
    }
    void PlayClick() const { PlaySound(AudioSound::ClickButton); }
    void PlaySuccess() const { PlaySound(AudioSound::Success); }
    void PlayMenuMusic() const {
        if (AudioManager* a = audio.get()) a->PlayMusic(AudioMusic::Basic);
    }
    void ShowBelow(const std::string& text) const {
        if (Notification* n = banners.get()) n->Below(text);
    }

    // Changes of screen, through this scene's loading screen.
    void LoadFixed(int scene) const {
        if (LoadScene* l = loading.get()) l->LoadingSceneIsDone(scene);
    }
    void LoadRandom(int scene) const {
        if (LoadScene* l = loading.get()) l->LoadingSceneAsync(scene);
    }
    void OpenShop(int lastscene, int idshop) const;
    void OpenLevel(int lastscene) const;
    void OpenHero(int lastscene) const;

    bool ShowRewardVideo(std::function<void()> complete, std::function<void()> fail, const std::string& placement,
                         const std::string& pays = {}) const {
        return video && video(std::move(complete), std::move(fail), placement, pays);
    }
};
