/*
 * Drives a hero roster: ChangeHero puts another hero on display, and MutiButton buys that hero or
 * makes it active. idHeroSelect is the hero on display and can differ from the active one, which
 * the profile holds; SetMutiButton weighs both to choose what the next press does. The views are
 * redrawn from these two values, so a change to either must come before the redraw. A purchase
 * also starts a celebration routine, which a change of hero, an activation or a further purchase
 * cuts short.
 */
#include "menus/HeroManager.h"

#include <algorithm>

#include "menus/HeroUI.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "profile/InformationHero.h"
#include "profile/Profile.h"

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

// Indexes out of range and null entries are passed over, so a list may be shorter than the roster:
// with five overlays in Nock, ids 5 to 20 in InitUnlock change nothing on screen.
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
    // Overlays are only ever hidden here, so a locked hero's must already be visible in the scene.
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
    // An unknown hero leaves the previous figures standing.
    if (!Known(hero)) return;
    const HeroInfor& h = InforHero->Hero[static_cast<size_t>(hero)];
    HPText->text = services.Text("heroes.hp", {std::to_string(h.HP)});
    KIText->text = services.Text("heroes.ki", {std::to_string(h.KI)});
    PowerText->text = services.Text("heroes.power", {std::to_string(h.Power)});
    EvolutionText->text = services.Text("heroes.evolution", {std::to_string(h.Evolutionl)});
    PriceText->text = services.Text("heroes.price", {std::to_string(h.Price)});
}

void HeroManager::ChangeHero(int IdHero) {
    // Choosing the hero already on display does nothing, so it does not cut a running celebration
    // short.
    if (IdHero == idHeroSelect || !Known(IdHero)) return;
    EndCelebration();
    if (HeroUI* panel = labels.get()) panel->RegisterSkill(IdHero);
    // The old figure is hidden while idHeroSelect still names it; with the assignment first, the
    // old one would stay up beside the new.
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

// The captions say what a press does, in the capitals of every other button; BUY says the price.
void HeroManager::SetMutiButton() {
    const bool unlocked = services.profile->CheckUnlockHero(idHeroSelect);
    const bool active = unlocked && idHeroSelect == services.profile->HeroActive();
    if (ActiveText) ActiveText->SetActive(active);
    // MutiButtonStatus keeps its last value on this path: it has a meaning only while the button
    // is shown.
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
        // The 0 is only for the caption: MutiButton turns back on an unknown hero before it
        // reaches BuyHero.
        const int price = Known(idHeroSelect) ? InforHero->Hero[static_cast<size_t>(idHeroSelect)].Price : 0;
        MutiButtonText->text = services.Text("heroes.buy_price", {std::to_string(price)});
        MutiButtonImage->sprite = BuySprite;
    }
    if (!MutiButtonObject->activeSelf()) MutiButtonObject->SetActive(true);
}

void HeroManager::MutiButton() {
    services.PlayClick();
    if (MutiButtonStatus == 1) {
        // Stored before ShowSelection, which reads the active hero back from the profile to place
        // the mark. The two SetActive calls between them give the same result as the active branch
        // of SetMutiButton.
        services.profile->SetHeroActive(idHeroSelect);
        MutiButtonObject->SetActive(false);
        if (ActiveText) ActiveText->SetActive(true);
        EndCelebration();
        ShowSelection();
        return;
    }
    if (!Known(idHeroSelect)) return;
    const int price = InforHero->Hero[static_cast<size_t>(idHeroSelect)].Price;
    // A refused purchase returns before any redraw, so the lock, the caption and the price stay as
    // they were.
    if (!services.profile->BuyHero(idHeroSelect, price)) {
        services.ShowBelow(services.Text("heroes.not_enough_coin"));
        return;
    }
    SetMutiButton();
    // BUY became MAKE ACTIVE under the finger: a second tap already on its way (two in 28 ms)
    // made the new hero active, unasked. For a moment the button takes no tap.
    if (auto* button = MutiButtonObject->GetComponent<Button>()) button->HoldTaps();
    if (HeroUI* panel = labels.get()) panel->UpdateCoin();
    Show(Nock, idHeroSelect, false);
    services.PlaySuccess();
    CelebratePurchase();
}

// --- the purchase's moment ---

void HeroManager::CelebratePurchase() {
    // Stopping the previous routine first keeps two of them from driving the same burst and hiding
    // the new line early.
    EndCelebration();
    if (BoughtText && Known(idHeroSelect)) {
        const std::string& name = InforHero->Hero[static_cast<size_t>(idHeroSelect)].NameHero;
        BoughtText->text = services.Text("heroes.joins_you", {services.strings ? services.strings->Data(name) : name});
        BoughtText->gameObject->SetActive(true);
    }
    celebration_ = StartRoutine(Celebrate());
}

void HeroManager::EndCelebration() {
    StopRoutine(celebration_);
    if (BoughtBurst) BoughtBurst->SetActive(false);
    if (BoughtText) BoughtText->gameObject->SetActive(false);
}

// The burst swells and fades in its first second; the line stays a little longer.
Routine HeroManager::Celebrate() {
    double seconds = 0;
    if (BoughtBurst) BoughtBurst->SetActive(true);
    while (seconds < kBoughtSeconds) {
        co_await NextFrame();
        // Unscaled time keeps the burst moving even when the game time is stopped.
        seconds += Time::unscaledDeltaTime;
        if (BoughtBurst) {
            // t stops at 1 while seconds runs on to kBoughtSeconds. At 0.5 s the scale is 0.6 +
            // 0.35 = 0.95 and the alpha 0.5; at 1 s they reach 1.3 and 0, and the burst is
            // switched off with 2.5 s left for the line.
            const float t = static_cast<float>(std::min(1.0, seconds));
            const float k = 0.6f + 0.7f * t;
            BoughtBurst->localScale = Vector3(k, k, 1);
            if (auto* image = BoughtBurst->GetComponent<Image>()) image->color.a = 1.0f - t;
            if (t >= 1.0f) BoughtBurst->SetActive(false);
        }
    }
    if (BoughtText) BoughtText->gameObject->SetActive(false);  // not EndCelebration: it would stop this routine
}

void HeroManager::PlayButton() {
    services.PlayClick();
    services.OpenLevel(kHeroScene);
}
