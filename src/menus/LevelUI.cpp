/*
 * Fills the map panel's currency labels once, at Start, and turns its buttons into scene changes.
 */
#include "menus/LevelUI.h"

#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

void LevelUI::Awake() {
    // The time scale is global, so a zero left by an earlier scene would still hold here.
    if (Time::timeScale == 0) Time::timeScale = 1;
}

void LevelUI::Start() {
    CoinText->text = std::to_string(services.profile->Coin());
    GemText->text = std::to_string(services.profile->Gem());
    BeanText->text = std::to_string(services.profile->Bean());
    services.PlayMenuMusic();
}

void LevelUI::OpenShop(int id) {
    services.PlayClick();
    services.OpenShop(kLevelScene, id);
}

void LevelUI::BackButton() { services.LoadFixed(GameManager::LastSceneLevel); }
