#include "menus/ShopUI.h"

#include "menus/MenuServices.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "profile/GameManager.h"

void ShopUI::Awake() {
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void ShopUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ShopUI::Start() {
    UpdateCoin();
    UpdateBean();
    UpdateGem();
    menus::PlayMenuMusic();
}

void ShopUI::UpdateCoin() { CoinText->text = std::to_string(GameManager::Coin()); }
void ShopUI::UpdateGem() { GemText->text = std::to_string(GameManager::Gem()); }
void ShopUI::UpdateBean() { BeanText->text = std::to_string(GameManager::Bean()); }

void ShopUI::BackButton() {
    menus::PlayClick();
    menus::LoadFixed(GameManager::LastSceneShop);
}
