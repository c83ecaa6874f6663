#pragma once
// The battle HUD: keeper of the hero's current HP and KI, the skill/bean/transform buttons,
// and the end of a battle (victory, defeat, revive, the exits and the video coin reward).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Graphic.h"

class Object;

class GameUI : public Component {
public:
    static inline GameUI* instance = nullptr;
    static constexpr int32_t kVideoCoins = 600;  // what the victory's video pays

    int32_t HP = 0;
    int32_t KI = 0;
    int32_t HPLive = 0;
    int32_t KILive = 0;
    int32_t UseGem = 1;
    bool isIEHP = false;
    bool isIEKI = false;
    RoutineHandle IEHP;
    RoutineHandle IEKI;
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
    std::vector<std::string> TavroWin;

    // One battle, one ending: the first reported (the hero's death or the last boss's) holds and
    // the other is ignored until a revive lifts the defeat.
    enum class Ending { None, Victory, Defeat };
    bool ClaimEnding(Ending ending);  // true when this is (now) the battle's ending
    void LiftDefeat();                // a revive: the fight goes on
    Ending ending() const { return ending_; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- the fighter registers itself ---
    void RegisterName(const std::string& strName);
    void RegisterIcon(const std::string& sprIcon);
    void RegisterHP(int32_t value);
    void RegisterKI(int32_t value);
    void RegisterSkill(int32_t id);
    bool CanTransform() const;  // a next hero is owned and the fighter may transform now

    // --- fighting ---
    void CastSkill(int32_t idskill);
    void UpdateHP(int32_t value);
    void UpdateKI(int32_t value);
    void Regen();
    void UseBeanButton();
    void ZorvanButton();
    void EatBeanHP();
    void EatBeanKI();
    void EatBeanHPandKI();
    void TakeCoin();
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
    Routine BeanHP();
    Routine BeanKI();
    void DrawBars();
    void ShowTransformState();

    Ending ending_ = Ending::None;
};
