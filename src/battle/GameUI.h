#pragma once
// The battle HUD: shows the battle (the fighter's name, portrait, bars and skill buttons, the
// profile's coins, gems and beans), turns the skill, bean and transform buttons into calls on
// the player controller, and runs the end of a battle: victory, defeat, revive, the exits and
// the video coin reward. The hero's HP and KI (with their refills), the ending and the
// revive's price are the Battle's: the fighter changes them there and the HUD draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Ref.h"

class Battle;
class Object;
class PlayerController;

class GameUI : public Component {
public:
    static constexpr int32_t kVideoCoins = 600;  // what the victory's video pays

    // Handed by the scene builder.
    Battle* battle = nullptr;
    Ref<PlayerController> player;
    BattleServices services;

    int32_t StatusSkillButton[5] = {0, 0, 0, 0, 0};
    Label* GemUseText = nullptr;
    Label* CoinText = nullptr;
    Label* GemText = nullptr;
    Label* NameText = nullptr;
    Label* BeanText = nullptr;
    Label* LevelText = nullptr;
    Label* CoinWinText = nullptr;
    Label* CoinWinBonusText = nullptr;
    std::string LockSkillSpr;
    Image* Icon = nullptr;
    Image* TavroWinImage = nullptr;
    Image* ContentHP = nullptr;
    Image* ContentKI = nullptr;
    Object* Win = nullptr;
    Object* Lose = nullptr;
    Object* Reward = nullptr;
    Object* ZorvanButtonObject = nullptr;  // greyed while no next hero is owned
    std::vector<Image*> SkillIconButton;  // at most 5
    // Beside the spec's fields, what the HUD says: each skill button's KI cost and a cue shown
    // over it when pressed without the KI; the bars' numbers.
    std::vector<Object*> SkillButton;     // the buttons, dimmed while the KI cannot pay them
    std::vector<Label*> SkillCostText;
    std::vector<Object*> SkillShortCue;   // "Not enough KI", a moment over the button pressed
    Label* HPNumber = nullptr;
    Label* KINumber = nullptr;
    // The victory panel's stars (how well the level was won) and the lines that say the video's
    // reward, once confirmed, starts the next level.
    std::vector<Image*> WinStar;  // three
    Label* VideoNextText = nullptr;
    Label* RewardNextText = nullptr;
    static constexpr double kCueSeconds = 0.9;
    std::vector<std::string> TavroWin;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // --- the fighter now in battle ---
    void RegisterName(const std::string& strName);
    void RegisterIcon(const std::string& sprIcon);
    void RegisterSkill(int32_t id);
    bool CanTransform() const;  // a next hero is owned and the fighter may transform now

    // --- fighting ---
    void CastSkill(int32_t idskill);
    int32_t SkillCost(int32_t idskill) const;  // of the fighter now in battle
    bool SkillShort(int32_t idskill) const;    // a usable button whose cost the KI cannot pay
    void UseBeanButton();
    void ZorvanButton();
    void UpdateCoin(int32_t value);
    void ShowCoins();  // the coin label from the profile

    // --- results ---
    void Victoria();
    void GameOver();
    void UseGemButton();
    void PlayVideoButton();
    void RewardPlayVideo();

    // --- exits and the video coin reward ---
    void ReplayButton();
    void HomeButton();
    void UpgradeHeroButton();
    void NextButton();
    void RewardX2Button();
    void RewardX2();
    void ConfirmRewardX2();

private:
    void ShowFighter();
    void DrawBars();
    void DrawSkills();
    void ShowShortCue(int32_t idskill);
    void ShowTransformState();
    void Click() const;
    void LoadBattleOrHome(int scene) const;
    int32_t LevelFought() const;
    int32_t NextLevel() const;
    int32_t FightingHero() const;
    void ShowStars(int32_t stars);
    std::string WhatComesNext() const;

    int32_t fightersShown_ = 0;  // the Battle's fighter count when the HUD last showed one
    int32_t coinsTakenShown_ = 0;  // the Battle's coin pickups when the HUD last showed the coins
    double cueUntil_[5] = {0, 0, 0, 0, 0};  // real time each button's cue goes
};
