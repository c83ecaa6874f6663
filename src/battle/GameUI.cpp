// GameUI, in sections: creation; fighter registration; fighting; refills; results; exits and
// the video coin reward.
#include "battle/GameUI.h"

#include <algorithm>

#include "ads/AdmobManager.h"
#include "battle/BossController.h"
#include "battle/PlayerController.h"
#include "battle/Sfx.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/StoreTransaction.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/InformationHero.h"
#include "profile/LoadScene.h"
#include "profile/Profile.h"
#include "profile/Notification.h"

namespace {

void SetText(Label* label, const std::string& text) {
    if (label) label->text = text;
}

void SetFill(Image* bar, int32_t live, int32_t max) {
    if (!bar) return;
    const float f = max > 0 ? static_cast<float>(live) / static_cast<float>(max) : 0.0f;
    bar->fillAmount = std::clamp(f, 0.0f, 1.0f);
}

void Click() { sfx::Play(AudioSound::ClickButton); }

void LoadBattleOrHome(int scene) {
    if (LoadScene::instance) LoadScene::instance->LoadingSceneAsync(scene);
}

// The level fixed for this battle; LevelSelect when no spawner is in the scene (a bare HUD).
int32_t LevelFought() {
    if (BossController* bosses = BossController::instance) return bosses->LevelFought();
    return GameManager::LevelSelect();
}

// The next level, kept inside the level table when it is known.
int32_t NextLevel() {
    const int32_t next = LevelFought() + 1;
    BossController* bosses = BossController::instance;
    if (bosses && bosses->LevelCount() > 0) return BossController::ClampLevel(next, bosses->LevelCount());
    return next;
}

// A greyed control keeps taking presses, so it can say why it does nothing.
void Grey(Object* o, bool greyed) {
    if (!o) return;
    const Color tint = greyed ? Color(0.45f, 0.45f, 0.5f, 0.7f) : Color::White();
    if (auto* image = o->GetComponent<Image>()) image->color = tint;
    for (Object* child : o->children())
        if (auto* image = child->GetComponent<Image>()) image->color = tint;
}

// The hero who fought: after a transformation, the one standing at the end.
int32_t FightingHero() {
    PlayerController* pc = PlayerController::instance;
    return pc ? GameManager::GetHeroUnlock(pc->OrderHeroActive) : GameManager::HeroActive();
}

constexpr const char* kNoNextHero = "No hero to transform into: buy the next hero in the roster";

constexpr const char* kVideoFailed = "Check your internet connection or you have already watched enough for today";

}  // namespace

// --- creation ---

void GameUI::Awake() {
    if (Time::timeScale == 0) Time::timeScale = 1;
    if (instance && instance != this) {
        Destroy(gameObject);
        return;
    }
    instance = this;
}

// The video coin reward still owed on its panel when the battle goes (left right after the
// video, or shown under the loading screen) is paid here: a watched video is never lost.
void GameUI::OnDestroy() {
    if (GameManager::HasProfile()) GameManager::profile().Pay(OwedReward::VictoryVideo());
    if (instance == this) instance = nullptr;
}

void GameUI::Start() {
    SetText(CoinText, std::to_string(GameManager::Coin()));
    SetText(GemText, std::to_string(GameManager::Gem()));
    SetText(BeanText, std::to_string(GameManager::Bean()));
    SetText(LevelText, "Lv. " + std::to_string(LevelFought() + 1));
    ShowTransformState();
    sfx::Music(AudioMusic::Game);
}

// --- fighter registration ---

void GameUI::RegisterName(const std::string& strName) { SetText(NameText, strName); }

void GameUI::RegisterIcon(const std::string& sprIcon) {
    if (Icon) Icon->sprite = sprIcon;
}

void GameUI::RegisterHP(int32_t value) {
    HP = HPLive = value;
    if (ContentHP) ContentHP->fillAmount = 1;
}

void GameUI::RegisterKI(int32_t value) {
    KI = KILive = value;
    if (ContentKI) ContentKI->fillAmount = 1;
}

void GameUI::RegisterSkill(int32_t id) {
    size_t skills = 0;
    PlayerController* pc = PlayerController::instance;
    if (pc && pc->InforHero && id >= 0 && id < static_cast<int32_t>(pc->InforHero->Hero.size()))
        skills = pc->InforHero->Hero[id].inforSkill.size();
    const size_t buttons = std::min<size_t>(SkillIconButton.size(), 5);
    for (size_t i = 0; i < buttons; ++i) {
        const bool usable = i < skills;
        StatusSkillButton[i] = usable ? 1 : 0;
        if (SkillIconButton[i])
            SkillIconButton[i]->sprite = usable ? pc->InforHero->Hero[id].inforSkill[i].IconUse : LockSkillSpr;
    }
    ShowTransformState();  // each new fighter registers: after a transformation fewer heroes are left
}

// Only the roster decides whether a next hero exists; the transformation's own state (under
// way, dead) leaves the button as it is.
bool GameUI::CanTransform() const {
    PlayerController* pc = PlayerController::instance;
    return pc && pc->OrderHeroActive < GameManager::NumberHeroUnlock() - 1;
}

void GameUI::ShowTransformState() { Grey(ZorvanButtonObject, !CanTransform()); }

// --- fighting ---

void GameUI::CastSkill(int32_t idskill) {
    if (idskill < 0 || idskill > 4 || StatusSkillButton[idskill] != 1) return;
    if (PlayerController::instance) PlayerController::instance->CastSkill(idskill, KILive);
}

void GameUI::UpdateHP(int32_t value) {
    HPLive -= value;
    SetFill(ContentHP, HPLive, HP);
    if (HPLive <= 0 && PlayerController::instance) PlayerController::instance->TavroDie();
}

void GameUI::UpdateKI(int32_t value) {
    KILive -= value;
    SetFill(ContentKI, KILive, KI);
}

void GameUI::Regen() {
    KILive = std::min(KI, KILive + KI / 100);
    DrawBars();
}

void GameUI::DrawBars() {
    SetFill(ContentHP, HPLive, HP);
    SetFill(ContentKI, KILive, KI);
}

void GameUI::UseBeanButton() {
    Click();
    if (GameManager::Bean() <= 0) return;
    // Dead or transforming: the refill would be lost (or overwritten by the next fighter).
    if (PlayerController::instance && !PlayerController::instance->isLive) return;
    GameManager::SetBean(GameManager::Bean() - 1);
    SetText(BeanText, std::to_string(GameManager::Bean()));
    if (PlayerController::instance) PlayerController::instance->UseBean();
    EatBeanHPandKI();
}

void GameUI::ZorvanButton() {
    Click();
    if (!CanTransform()) {
        if (Notification::instance) Notification::instance->Below(kNoNextHero);
        return;
    }
    PlayerController::instance->RegisterUpgradeHero();
}

void GameUI::TakeCoin() { UpdateCoin(100); }

void GameUI::UpdateCoin(int32_t value) {
    GameManager::UpdateCoin(value);
    ShowCoins();
}

void GameUI::ShowCoins() { SetText(CoinText, std::to_string(GameManager::Coin())); }

// --- refills ---

void GameUI::EatBeanHP() {
    if (isIEHP)
        StopRoutine(IEHP);
    else
        isIEHP = true;
    IEHP = StartRoutine(BeanHP());
}

void GameUI::EatBeanKI() {
    if (isIEKI)
        StopRoutine(IEKI);
    else
        isIEKI = true;
    IEKI = StartRoutine(BeanKI());
}

void GameUI::EatBeanHPandKI() {
    StartRoutine(BeanHP());
    StartRoutine(BeanKI());
}

// One twentieth of what was missing, per frame; at least 1 so a small refill still ends.
Routine GameUI::BeanHP() {
    const int32_t distance = std::max<int32_t>(1, (HP - HPLive) / 20);
    while (HPLive < HP) {
        HPLive += distance;
        SetFill(ContentHP, HPLive, HP);
        co_await NextFrame();
    }
    isIEHP = false;
}

Routine GameUI::BeanKI() {
    const int32_t distance = std::max<int32_t>(1, (KI - KILive) / 20);
    while (KILive < KI) {
        KILive += distance;
        SetFill(ContentKI, KILive, KI);
        co_await NextFrame();
    }
    isIEKI = false;
}

// --- results ---

bool GameUI::ClaimEnding(Ending ending) {
    if (ending_ == Ending::None) ending_ = ending;
    return ending_ == ending;
}

void GameUI::LiftDefeat() {
    if (ending_ != Ending::Defeat) return;
    ending_ = Ending::None;
    // A last boss that died with the hero won nothing then: the revived hero wins now.
    if (BossController::instance) BossController::instance->RaiseHeldVictory();
}

void GameUI::Victoria() {
    if (!ClaimEnding(Ending::Victory)) return;
    const StoreTransaction action(Prefs::store());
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
    if (Win) Win->SetActive(true);
}

void GameUI::GameOver() {
    if (!ClaimEnding(Ending::Defeat)) return;
    SetText(GemUseText, "-" + std::to_string(UseGem));
    if (Lose) Lose->SetActive(true);
}

void GameUI::UseGemButton() {
    Click();
    if (GameManager::Gem() - UseGem < 0) return;
    const StoreTransaction action(Prefs::store());
    GameManager::SetGem(GameManager::Gem() - UseGem);
    UseGem += 1;
    SetText(GemText, std::to_string(GameManager::Gem()));
    if (Lose) Lose->SetActive(false);
    if (PlayerController::instance) PlayerController::instance->UseImmortal();
}

// A revive for a video: the completion revives only while the defeat panel still waits for it
// (a gem revive or a change of screen may have come first). The price in gems does not rise.
void GameUI::PlayVideoButton() {
    Click();
    if (!AdmobManager::instance) return;
    Ref<GameUI> self(this);
    AdAction complete = [self] {
        if (self && self->Lose && self->Lose->activeSelf()) self->RewardPlayVideo();
    };
    AdAction fail = [] {
        if (Notification::instance) Notification::instance->Below(kVideoFailed);
    };
    AdmobManager::instance->ShowReward(complete, fail, "revive");
}

void GameUI::RewardPlayVideo() {
    if (Lose) Lose->SetActive(false);
    if (PlayerController::instance) PlayerController::instance->UseImmortal();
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
    if (!AdmobManager::instance) return;
    Ref<GameUI> self(this);
    AdAction complete = [self] {
        if (self)
            self->RewardX2();
        else
            GameManager::UpdateCoin(kVideoCoins);
    };
    AdAction fail = [] {
        if (Notification::instance) Notification::instance->Below(kVideoFailed);
    };
    AdmobManager::instance->ShowReward(complete, fail, "free btn");
}

void GameUI::RewardX2() {
    GameManager::profile().Owe(OwedReward::VictoryVideo(), kVideoCoins);
    if (Reward) Reward->SetActive(true);
}

void GameUI::ConfirmRewardX2() {
    Click();
    if (GameManager::profile().Pay(OwedReward::VictoryVideo())) ShowCoins();
    if (Reward) Reward->SetActive(false);
    GameManager::SetLevelSelect(NextLevel());
    LoadBattleOrHome(kBattleScene);
}
