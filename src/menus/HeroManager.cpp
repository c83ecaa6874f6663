#include "menus/HeroManager.h"

#include "menus/HeroUI.h"
#include "platform/Engine.h"
#include "profile/Profile.h"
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
        EvolutionFigureText[i]->text = services.Text("heroes.evolution_level", {std::to_string(i + 1)});
}

void HeroManager::InitUnlock() {
    // Every id up to 20 is asked, so the profile holds their unlock entries after a visit
    // (written together the first time).
    const Profile::Action visit(*services.profile);
    for (int id = 0; id <= 20; ++id)
        if (services.profile->CheckUnlockHero(id)) Show(Nock, id, false);
}

void HeroManager::InitHero() {
    if (HeroUI* panel = labels.get()) panel->RegisterSkill(idHeroSelect);
    Show(Tavro, idHeroSelect, true);
    SetMutiButton();
    ShowSelection();
    ShowFigures(idHeroSelect);
}

void HeroManager::ShowFigures(int hero) {
    if (!Known(hero)) return;
    const HeroInfor& h = InforHero->Hero[static_cast<size_t>(hero)];
    HPText->text = services.Text("heroes.hp", {std::to_string(h.HP)});
    KIText->text = services.Text("heroes.ki", {std::to_string(h.KI)});
    PowerText->text = services.Text("heroes.power", {std::to_string(h.Power)});
    EvolutionText->text = services.Text("heroes.evolution", {std::to_string(h.Evolutionl)});
    PriceText->text = services.Text("heroes.price", {std::to_string(h.Price)});
}

void HeroManager::ChangeHero(int IdHero) {
    if (IdHero == idHeroSelect || !Known(IdHero)) return;
    if (HeroUI* panel = labels.get()) panel->RegisterSkill(IdHero);
    Show(Tavro, idHeroSelect, false);
    idHeroSelect = IdHero;
    Show(Tavro, IdHero, true);
    SetMutiButton();
    ShowSelection();
    ShowFigures(IdHero);
}

// The frame on the portrait on display, the mark on the active hero's.
void HeroManager::ShowSelection() {
    for (size_t i = 0; i < SelectFrame.size(); ++i) Show(SelectFrame, static_cast<int>(i), static_cast<int>(i) == idHeroSelect);
    for (size_t i = 0; i < DisplayName.size(); ++i) Show(DisplayName, static_cast<int>(i), static_cast<int>(i) == idHeroSelect);
    const int active = services.profile->HeroActive();
    for (size_t i = 0; i < ActiveMark.size(); ++i) Show(ActiveMark, static_cast<int>(i), static_cast<int>(i) == active);
}

// The captions say what a press does, in the capitals of every other button.
void HeroManager::SetMutiButton() {
    const bool unlocked = services.profile->CheckUnlockHero(idHeroSelect);
    const bool active = unlocked && idHeroSelect == services.profile->HeroActive();
    if (ActiveText) ActiveText->SetActive(active);
    if (active) {
        MutiButtonObject->SetActive(false);
        return;
    }
    if (unlocked) {
        MutiButtonStatus = 1;
        MutiButtonText->text = services.Text("heroes.make_active");
        MutiButtonImage->sprite = ActiveSprite;
    } else {
        MutiButtonStatus = 0;
        MutiButtonText->text = services.Text("heroes.buy");
        MutiButtonImage->sprite = BuySprite;
    }
    if (!MutiButtonObject->activeSelf()) MutiButtonObject->SetActive(true);
}

void HeroManager::MutiButton() {
    services.PlayClick();
    if (MutiButtonStatus == 1) {
        services.profile->SetHeroActive(idHeroSelect);
        MutiButtonObject->SetActive(false);
        if (ActiveText) ActiveText->SetActive(true);
        ShowSelection();
        return;
    }
    if (!Known(idHeroSelect)) return;
    const int price = InforHero->Hero[static_cast<size_t>(idHeroSelect)].Price;
    if (!services.profile->BuyHero(idHeroSelect, price)) {
        services.ShowBelow(services.Text("heroes.not_enough_coin"));
        return;
    }
    SetMutiButton();
    if (HeroUI* panel = labels.get()) panel->UpdateCoin();
    Show(Nock, idHeroSelect, false);
    services.PlaySuccess();
}

void HeroManager::PlayButton() {
    services.PlayClick();
    services.OpenLevel(kHeroScene);
}
