/*
 * Shows the profile's coin, gem and bean balances as plain numbers. They are filled in at start
 * and change only when an Update method is called, since nothing here watches the profile.
 */
#include "menus/ShopUI.h"

#include "platform/Engine.h"
#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"

void ShopUI::Awake() {
    // Time stopped by an earlier scene would still be stopped here, so a zero scale goes back to
    // 1.
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void ShopUI::OnDestroy() {
    // A duplicate being destroyed must not clear the pointer to the first one.
    if (instance == this) instance = nullptr;
}

void ShopUI::Start() {
    UpdateCoin();
    UpdateBean();
    UpdateGem();
    services.PlayMenuMusic();
}

void ShopUI::UpdateCoin() { CoinText->text = std::to_string(services.profile->Coin()); }
void ShopUI::UpdateGem() { GemText->text = std::to_string(services.profile->Gem()); }
void ShopUI::UpdateBean() { BeanText->text = std::to_string(services.profile->Bean()); }

void ShopUI::BackButton() {
    services.PlayClick();
    services.LoadFixed(GameManager::LastSceneShop);
}
