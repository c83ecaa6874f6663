// GameUI, in sections: creation and what it shows; the fighter now in battle; fighting;
// results; exits and the video coin reward.
#include "battle/GameUI.h"

#include <algorithm>
#include <cassert>

#include "battle/Battle.h"
#include "battle/PlayerController.h"
#include "battle/Tavro.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/InformationHero.h"
#include "profile/Profile.h"
#include "profile/Notification.h"

namespace {

void SetText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

void SetFill(Image* bar, float fill) {
    if (bar) bar->fillAmount = fill;
}

// A greyed control keeps taking presses, so it can say why it does nothing.
void Grey(Object* o, bool greyed) {
    if (!o) return;
    const Color tint = greyed ? Color(0.45f, 0.45f, 0.5f, 0.7f) : Color::White();
    if (auto* image = o->GetComponent<Image>()) image->color = tint;
    for (Object* child : o->children())
        if (auto* image = child->GetComponent<Image>()) image->color = tint;
}

constexpr Color kShortCost = Color(1.0f, 0.36f, 0.36f);  // a cost the KI cannot pay
constexpr Color kStarNotWon = Color(0.25f, 0.27f, 0.4f, 0.9f);

}  // namespace

// --- creation and what it shows ---

void GameUI::Awake() {
    if (Time::timeScale == 0) Time::timeScale = 1;
}

// The video coin reward still owed on its panel when the battle goes (left right after the
// video, or shown under the loading screen) is paid here: a watched video is never lost.
void GameUI::OnDestroy() {
    if (GameManager::HasProfile()) GameManager::profile().Pay(OwedReward::VictoryVideo());
}

void GameUI::Start() {
    assert(battle && "the scene builder hands the battle");
    ShowCoins();
    SetText(GemText, std::to_string(GameManager::Gem()));
    SetText(BeanText, std::to_string(GameManager::Bean()));
    SetText(LevelText, services.Text("battle.level", {std::to_string(LevelFought() + 1)}));
    ShowTransformState();
    services.Music(AudioMusic::Game);
}

// The HUD shows the battle as it stands: a fighter that registered since the last frame, the
// coins after a pickup (paid straight into the profile), and the bars.
void GameUI::Update() {
    if (battle->fighters != fightersShown_) ShowFighter();
    if (battle->coinsTaken != coinsTakenShown_) ShowCoins();
    if (fightersShown_ > 0) {
        DrawBars();
        DrawSkills();
    }
}

void GameUI::DrawBars() {
    SetFill(ContentHP, battle->HPFill());
    SetFill(ContentKI, battle->KIFill());
    SetText(HPNumber, std::to_string(std::max(0, battle->HPLive)) + " / " + std::to_string(battle->HP));
    SetText(KINumber, std::to_string(std::max(0, battle->KILive)) + " / " + std::to_string(battle->KI));
}

// Each usable button says what it costs, and while the KI cannot pay it the button is dimmed
// and its cost drawn red; a locked one shows neither.
void GameUI::DrawSkills() {
    for (size_t i = 0; i < 5; ++i) {
        const int32_t skill = static_cast<int32_t>(i);
        const bool usable = StatusSkillButton[i] == 1;
        if (i < SkillCostText.size() && SkillCostText[i]) {
            SkillCostText[i]->text = usable ? std::to_string(SkillCost(skill)) : "";
            SkillCostText[i]->color = SkillShort(skill) ? kShortCost : Color::White();
        }
        if (i < SkillButton.size()) Grey(SkillButton[i], SkillShort(skill));
        if (i < SkillShortCue.size() && SkillShortCue[i]) {
            Grey(SkillShortCue[i], false);  // the cue over a dimmed button is not dimmed itself
            SkillShortCue[i]->SetActive(Time::unscaledTime < cueUntil_[i]);
        }
    }
}

void GameUI::ShowCoins() {
    if (battle) coinsTakenShown_ = battle->coinsTaken;
    SetText(CoinText, std::to_string(GameManager::Coin()));
}

void GameUI::Click() const { services.Play(AudioSound::ClickButton); }

void GameUI::LoadBattleOrHome(int scene) const { services.LoadingSceneAsync(scene); }

int32_t GameUI::LevelFought() const { return battle->LevelFought(); }

int32_t GameUI::NextLevel() const { return battle->NextLevel(); }

// The hero who fought: after a transformation, the one standing at the end.
int32_t GameUI::FightingHero() const {
    return player ? GameManager::GetHeroUnlock(player->OrderHeroActive) : GameManager::HeroActive();
}

// --- the fighter now in battle ---

// Each new fighter brings its name, portrait and skills from the catalogue; its full HP and KI
// are in the Battle already.
void GameUI::ShowFighter() {
    fightersShown_ = battle->fighters;
    const int32_t id = battle->idHero;
    const InformationHero* catalogue = player ? player->InforHero : nullptr;
    if (catalogue && id >= 0 && id < static_cast<int32_t>(catalogue->Hero.size())) {
        RegisterName(services.Data(catalogue->Hero[id].NameHero));
        RegisterIcon(catalogue->Hero[id].Icon);
    }
    RegisterSkill(id);
}

void GameUI::RegisterName(const std::string& strName) { SetText(NameText, strName); }

void GameUI::RegisterIcon(const std::string& sprIcon) {
    if (Icon) Icon->sprite = sprIcon;
}

void GameUI::RegisterSkill(int32_t id) {
    size_t skills = 0;
    const InformationHero* catalogue = player ? player->InforHero : nullptr;
    if (catalogue && id >= 0 && id < static_cast<int32_t>(catalogue->Hero.size()))
        skills = catalogue->Hero[id].inforSkill.size();
    const size_t buttons = std::min<size_t>(SkillIconButton.size(), 5);
    for (size_t i = 0; i < buttons; ++i) {
        const bool usable = i < skills;
        StatusSkillButton[i] = usable ? 1 : 0;
        if (SkillIconButton[i])
            SkillIconButton[i]->sprite = usable ? catalogue->Hero[id].inforSkill[i].IconUse : LockSkillSpr;
    }
    ShowTransformState();  // each new fighter registers: after a transformation fewer heroes are left
}

// Only the roster decides whether a next hero exists; the transformation's own state (under
// way, dead) leaves the button as it is.
bool GameUI::CanTransform() const { return player && player->OrderHeroActive < GameManager::NumberHeroUnlock() - 1; }

void GameUI::ShowTransformState() { Grey(ZorvanButtonObject, !CanTransform()); }

// --- fighting ---

// The fighter checks and spends the KI; the button only has to be usable. A press the KI
// cannot pay is told over the button instead of passing in silence.
void GameUI::CastSkill(int32_t idskill) {
    if (idskill < 0 || idskill > 4 || StatusSkillButton[idskill] != 1) return;
    if (player && player->isLive && SkillShort(idskill)) ShowShortCue(idskill);
    if (player) player->CastSkill(idskill, battle->KILive);
}

int32_t GameUI::SkillCost(int32_t idskill) const { return Tavro::CostOf(battle->KI, battle->idHero, idskill); }

// The fighter casts only with a cost strictly below the KI left.
bool GameUI::SkillShort(int32_t idskill) const {
    if (idskill < 0 || idskill > 4 || StatusSkillButton[idskill] != 1 || fightersShown_ == 0) return false;
    return SkillCost(idskill) >= battle->KILive;
}

void GameUI::ShowShortCue(int32_t idskill) {
    cueUntil_[idskill] = Time::unscaledTime + kCueSeconds;
    if (static_cast<size_t>(idskill) < SkillShortCue.size() && SkillShortCue[idskill])
        SkillShortCue[idskill]->SetActive(true);
}

void GameUI::UseBeanButton() {
    Click();
    if (GameManager::Bean() <= 0) return;
    // Dead or transforming: the refill would be lost (or overwritten by the next fighter).
    if (player && !player->isLive) return;
    GameManager::SetBean(GameManager::Bean() - 1);
    SetText(BeanText, std::to_string(GameManager::Bean()));
    if (player) player->UseBean();
    battle->EatBeanHPandKI();
}

void GameUI::ZorvanButton() {
    Click();
    if (!CanTransform()) {
        services.Below(services.Text("battle.no_next_hero"));
        return;
    }
    player->RegisterUpgradeHero();
}

void GameUI::UpdateCoin(int32_t value) {
    GameManager::UpdateCoin(value);
    ShowCoins();
}

// --- results ---

void GameUI::Victoria() {
    if (!battle->ClaimEnding(Battle::Ending::Victory)) return;
    const Profile::Action action(GameManager::profile());
    const int32_t L = LevelFought();
    const int32_t r = Random::Range(50, 100);
    const int32_t reward = r + r * L;
    GameManager::UpdateCoin(reward);
    SetText(CoinWinText, std::to_string(reward));
    const int32_t b = Random::Range(0, 25);
    const int32_t bonus = b + b * L;
    GameManager::UpdateCoin(bonus);
    SetText(CoinWinBonusText, std::to_string(bonus));
    ShowCoins();
    const int32_t fought = FightingHero();
    if (TavroWinImage && fought >= 0 && fought < static_cast<int32_t>(TavroWin.size()))
        TavroWinImage->sprite = TavroWin[static_cast<size_t>(fought)];
    if (GameManager::LevelUnlock() == L + 1) GameManager::SetLevelUnlock(GameManager::LevelUnlock() + 1);
    const int32_t stars = Profile::StarsFor(battle->HPLive, battle->HP);
    GameManager::RecordStars(L, stars);
    ShowStars(stars);
    SetText(VideoNextText, services.Text("battle.video_then", {WhatComesNext()}));
    if (Win) Win->SetActive(true);
}

void GameUI::ShowStars(int32_t stars) {
    for (size_t i = 0; i < WinStar.size(); ++i)
        if (WinStar[i]) WinStar[i]->color = static_cast<int32_t>(i) < stars ? Color::White() : kStarNotWon;
}

// The level the video's reward and the next button start: the last level stays the last.
std::string GameUI::WhatComesNext() const {
    const int32_t next = NextLevel();
    return next == LevelFought() ? services.Text("battle.this_level_again") : services.Text("battle.level_n", {std::to_string(next + 1)});
}

void GameUI::GameOver() {
    if (!battle->ClaimEnding(Battle::Ending::Defeat)) return;
    SetText(GemUseText, "-" + std::to_string(battle->UseGem));
    if (Lose) Lose->SetActive(true);
}

void GameUI::UseGemButton() {
    Click();
    int32_t& price = battle->UseGem;
    if (GameManager::Gem() - price < 0) return;
    const Profile::Action action(GameManager::profile());
    GameManager::SetGem(GameManager::Gem() - price);
    price += 1;
    SetText(GemText, std::to_string(GameManager::Gem()));
    if (Lose) Lose->SetActive(false);
    if (player) player->UseImmortal();
}

// A revive for a video: the completion revives only while the defeat panel still waits for it
// (a gem revive or a change of screen may have come first). The price in gems does not rise.
void GameUI::PlayVideoButton() {
    Click();
    if (!services.HasAds()) return;
    Ref<GameUI> self(this);
    AdAction complete = [self] {
        if (self && self->Lose && self->Lose->activeSelf()) self->RewardPlayVideo();
    };
    AdAction fail = [banners = services.banners, failed = services.Text("video.failed")] {
        if (banners) banners->Below(failed);
    };
    services.ShowReward(complete, fail, "revive", services.Text("battle.pays_revive"));
}

void GameUI::RewardPlayVideo() {
    if (Lose) Lose->SetActive(false);
    if (player) player->UseImmortal();
}

// --- exits and the video coin reward ---

void GameUI::ReplayButton() {
    Click();
    LoadBattleOrHome(kBattleScene);
}

void GameUI::HomeButton() {
    Click();
    LoadBattleOrHome(kHomeScene);
}

void GameUI::UpgradeHeroButton() {
    Click();
    GameManager::OpenHero(kBattleScene);
}

void GameUI::NextButton() {
    Click();
    GameManager::SetLevelSelect(NextLevel());
    LoadBattleOrHome(kBattleScene);
}

// The coins are owed from the video's completion until the panel's confirmation pays them; a
// completion that arrives after the battle has been left pays them without the panel.
void GameUI::RewardX2Button() {
    Click();
    if (!services.HasAds()) return;
    Ref<GameUI> self(this);
    AdAction complete = [self] {
        if (self)
            self->RewardX2();
        else
            GameManager::UpdateCoin(kVideoCoins);
    };
    AdAction fail = [banners = services.banners, failed = services.Text("video.failed")] {
        if (banners) banners->Below(failed);
    };
    services.ShowReward(complete, fail, "free btn", services.Text("currency.coin_other", {std::to_string(kVideoCoins)}));
}

void GameUI::RewardX2() {
    GameManager::profile().Owe(OwedReward::VictoryVideo(), kVideoCoins);
    SetText(RewardNextText, services.Text("battle.take_then", {WhatComesNext()}));
    if (Reward) Reward->SetActive(true);
}

void GameUI::ConfirmRewardX2() {
    Click();
    if (GameManager::profile().Pay(OwedReward::VictoryVideo())) ShowCoins();
    if (Reward) Reward->SetActive(false);
    GameManager::SetLevelSelect(NextLevel());
    LoadBattleOrHome(kBattleScene);
}
