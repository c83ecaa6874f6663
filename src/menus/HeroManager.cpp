#include "menus/HeroManager.h"

#include "menus/HeroUI.h"
#include "menus/MenuServices.h"
#include "platform/Engine.h"
#include "platform/StoreTransaction.h"
#include "profile/GameManager.h"
#include "profile/InformationHero.h"

void HeroManager::Awake() {
    if (instance == nullptr) {
        instance = this;
    } else if (instance != this) {
        Destroy(gameObject);
    }
}

void HeroManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void HeroManager::Start() {
    InitLanguage();
    InitUnlock();
    InitHero();
    SetMutiButton();
}

bool HeroManager::Known(int hero) const {
    return InforHero && hero >= 0 && static_cast<size_t>(hero) < InforHero->Hero.size();
}

void HeroManager::Show(const std::vector<Object*>& list, int index, bool shown) {
    if (index >= 0 && static_cast<size_t>(index) < list.size() && list[static_cast<size_t>(index)])
        list[static_cast<size_t>(index)]->SetActive(shown);
}

void HeroManager::InitLanguage() {
    for (size_t i = 0; i < EvolutionFigureText.size(); ++i)
        EvolutionFigureText[i]->text = "Evolution: Level " + std::to_string(i + 1);
}

void HeroManager::InitUnlock() {
    // Every id up to 20 is asked, so the profile holds their unlock entries after a visit.
    for (int id = 0; id <= 20; ++id)
        if (GameManager::CheckUnlockHero(id)) Show(Nock, id, false);
}

void HeroManager::InitHero() {
    if (HeroUI::instance) HeroUI::instance->RegisterSkill(idHeroSelect);
    Show(Tavro, idHeroSelect, true);
    SetMutiButton();
    ShowFigures(idHeroSelect);
}

void HeroManager::ShowFigures(int hero) {
    if (!Known(hero)) return;
    const HeroInfor& h = InforHero->Hero[static_cast<size_t>(hero)];
    HPText->text = "HP: " + std::to_string(h.HP);
    KIText->text = "KI: " + std::to_string(h.KI);
    PowerText->text = "Power: " + std::to_string(h.Power);
    EvolutionText->text = "Evolution: " + std::to_string(h.Evolutionl);
    PriceText->text = "Price: " + std::to_string(h.Price);
}

void HeroManager::ChangeHero(int IdHero) {
    if (IdHero == idHeroSelect || !Known(IdHero)) return;
    if (HeroUI::instance) HeroUI::instance->RegisterSkill(IdHero);
    Show(Tavro, idHeroSelect, false);
    idHeroSelect = IdHero;
    Show(Tavro, IdHero, true);
    SetMutiButton();
    ShowFigures(IdHero);
}

void HeroManager::SetMutiButton() {
    if (GameManager::CheckUnlockHero(idHeroSelect)) {
        if (idHeroSelect == GameManager::HeroActive()) {
            MutiButtonObject->SetActive(false);
            return;
        }
        MutiButtonStatus = 1;
        MutiButtonText->text = "Active";
        MutiButtonImage->sprite = ActiveSprite;
    } else {
        MutiButtonStatus = 0;
        MutiButtonText->text = "Buy";
        MutiButtonImage->sprite = BuySprite;
    }
    if (!MutiButtonObject->activeSelf()) MutiButtonObject->SetActive(true);
}

void HeroManager::MutiButton() {
    menus::PlayClick();
    if (MutiButtonStatus == 1) {
        GameManager::SetHeroActive(idHeroSelect);
        MutiButtonObject->SetActive(false);
        return;
    }
    if (!Known(idHeroSelect)) return;
    const int price = InforHero->Hero[static_cast<size_t>(idHeroSelect)].Price;
    if (GameManager::Coin() < price) {
        menus::ShowBelow("You are not enough coin");
        return;
    }
    {
        const StoreTransaction purchase(Prefs::store());  // the hero and its price land together
        GameManager::UpdateHeroUnlock(idHeroSelect);
        GameManager::SetCoin(GameManager::Coin() - price);
    }
    SetMutiButton();
    if (HeroUI::instance) HeroUI::instance->UpdateCoin();
    Show(Nock, idHeroSelect, false);
    menus::PlaySuccess();
}

void HeroManager::PlayButton() {
    menus::PlayClick();
    menus::OpenLevel(3);
}
