#pragma once
// The home screen's controller: menu music, the volume sliders, the red dots of the roster and
// shop buttons, the buttons that leave the home screen, and the nine currency labels of the three
// reward panels.
#include "menus/MenuServices.h"
#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class HomeUI : public Component {
public:
    static inline HomeUI* instance = nullptr;

    Slider* Music = nullptr;
    Slider* Sound = nullptr;
    Label* CoinFreeText = nullptr;
    Label* CoinSpinText = nullptr;
    Label* CoinRewardDailyText = nullptr;
    Label* GemFreeText = nullptr;
    Label* GemSpintext = nullptr;
    Label* GemRewardDailyText = nullptr;
    Label* BeanFreeText = nullptr;
    Label* BeanSpinText = nullptr;
    Label* BeanRewardDailyText = nullptr;
    // What the player owns, on the home screen itself as well as on its three panels.
    Label* CoinHomeText = nullptr;
    Label* GemHomeText = nullptr;
    Label* BeanHomeText = nullptr;
    Object* Setting = nullptr;
    Object* Exit = nullptr;
    Object* ThankYou = nullptr;
    Object* RedNotiHero = nullptr;
    Object* RedNotiShop = nullptr;
    Slider* sldMusic = nullptr;
    Slider* sldSound = nullptr;

    MenuServices services;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void HeroButton();
    void ShopButton();
    void PlayButton();
    void SettingButton();
    void ClsoeSetting();
    void ExitButton();
    void CloseExit();
    void ExitGame();
    void MusicChangeValue();
    void SoundChangeValue();
    void UpdateCoin();
    void UpdateGem();
    void UpdateBean();

private:
    Routine WaitExit();
    void ApplyStoredVolumes();
};
