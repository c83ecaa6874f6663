#include "menus/HomeUI.h"

#include <string>

#include "menus/MenuServices.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/KeyValueStore.h"
#include "platform/Time.h"
#include "profile/GameManager.h"

void HomeUI::Awake() {
    // A battle left while stopped leaves the game time at 0.
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void HomeUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HomeUI::Start() {
    menus::PlayMenuMusic();
    UpdateCoin();
    UpdateGem();
    UpdateBean();
    KeyValueStore& store = Prefs::store();
    if (!store.HasKey("RedNotiHero")) {
        // The very first start: both markers stay up, full volumes.
        store.SetInt("RedNotiHero", 0);
        store.SetInt("RedNotiShop", 0);
        store.SetFloat("ValueMusic", 1.0f);
        store.SetFloat("ValueSound", 1.0f);
    } else {
        if (store.GetInt("RedNotiHero") == 1) RedNotiHero->SetActive(false);
        if (store.GetInt("RedNotiShop") == 1) RedNotiShop->SetActive(false);
    }
    ApplyStoredVolumes();
}

// The sliders show what is heard: the audio service read the volumes before the first start
// stored them, so both are set from the store here.
void HomeUI::ApplyStoredVolumes() {
    const float music = Prefs::store().GetFloat("ValueMusic");
    const float sound = Prefs::store().GetFloat("ValueSound");
    sldMusic->SetValueWithoutNotify(music);
    sldSound->SetValueWithoutNotify(sound);
    if (AudioManager::instance) {
        AudioManager::instance->ChangeValueMusic(music);
        AudioManager::instance->ChangeValueSound(sound);
    }
}

void HomeUI::HeroButton() {
    menus::PlayClick();
    menus::OpenHero(kHomeScene);
    if (Prefs::store().GetInt("RedNotiHero") == 0) {
        RedNotiHero->SetActive(false);
        Prefs::store().SetInt("RedNotiHero", 1);
    }
}

void HomeUI::ShopButton() {
    menus::PlayClick();
    menus::OpenShop(kHomeScene, 0);
    if (Prefs::store().GetInt("RedNotiShop") == 0) {
        RedNotiShop->SetActive(false);
        Prefs::store().SetInt("RedNotiShop", 1);
    }
}

void HomeUI::PlayButton() {
    menus::OpenLevel(kHomeScene);
    menus::PlayClick();
}

void HomeUI::SettingButton() {
    menus::PlayClick();
    Setting->SetActive(true);
}

void HomeUI::ClsoeSetting() {
    menus::PlayClick();
    Setting->SetActive(false);
}

void HomeUI::ExitButton() {
    menus::PlayClick();
    Exit->SetActive(true);
}

void HomeUI::CloseExit() {
    menus::PlayClick();
    Exit->SetActive(false);
}

void HomeUI::ExitGame() {
    menus::PlayClick();
    Exit->SetActive(false);
    ThankYou->SetActive(true);
    StartRoutine(WaitExit());
}

Routine HomeUI::WaitExit() {
    co_await WaitSeconds(3);
    Application::Quit();
}

void HomeUI::MusicChangeValue() {
    const float value = Music->value();
    if (AudioManager::instance) AudioManager::instance->ChangeValueMusic(value);
    Prefs::store().SetFloat("ValueMusic", value);
}

void HomeUI::SoundChangeValue() {
    const float value = Sound->value();
    if (AudioManager::instance) AudioManager::instance->ChangeValueSound(value);
    Prefs::store().SetFloat("ValueSound", value);
}

void HomeUI::UpdateCoin() {
    const std::string text = std::to_string(GameManager::Coin());
    CoinFreeText->text = text;
    CoinSpinText->text = text;
    CoinRewardDailyText->text = text;
}

void HomeUI::UpdateGem() {
    const std::string text = std::to_string(GameManager::Gem());
    GemFreeText->text = text;
    GemSpintext->text = text;
    GemRewardDailyText->text = text;
}

void HomeUI::UpdateBean() {
    const std::string text = std::to_string(GameManager::Bean());
    BeanFreeText->text = text;
    BeanSpinText->text = text;
    BeanRewardDailyText->text = text;
}
