#include "menus/LevelUI.h"

#include "menus/MenuServices.h"
#include "platform/Time.h"
#include "profile/GameManager.h"

void LevelUI::Awake() {
    if (Time::timeScale == 0) Time::timeScale = 1;
}

void LevelUI::Start() {
    CoinText->text = std::to_string(GameManager::Coin());
    GemText->text = std::to_string(GameManager::Gem());
    BeanText->text = std::to_string(GameManager::Bean());
    menus::PlayMenuMusic();
}

void LevelUI::OpenShop(int id) {
    menus::PlayClick();
    menus::OpenShop(kLevelScene, id);
}

void LevelUI::BackButton() { menus::LoadFixed(GameManager::LastSceneLevel); }
