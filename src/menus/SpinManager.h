#pragma once
// The lucky spin of the home screen: one turn a day and one more for a video; holding the play
// button fills a power gauge, the release draws the winning segment and the wheel slows down
// onto it; the popup pays the segment's reward. The prize is owed in the profile from the
// release that spends its turn until the popup's confirmation pays it.
#include <array>
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class HomeUI;

class SpinManager : public Component {
public:
    static inline SpinManager* instance = nullptr;
    static constexpr int kSegments = 8;

    int cout = 0;
    int power = 0;
    int status = 0;
    int idGift = 0;
    int numberSpin = 1;
    int numberVideo = 1;
    float speed = 0;
    float corner = 0;
    float limitCornor = 0;
    RoutineHandle Accumlation;
    Image* RewardImage = nullptr;
    Label* RewardText = nullptr;
    Label* NumberSpinText = nullptr;
    Object* Disc = nullptr;
    Object* VideoImage = nullptr;
    Object* PlayButton = nullptr;  // the held SPIN panel, greyed while no turn is left
    Object* SpinObject = nullptr;
    Object* Reward = nullptr;
    Object* RedNotiSpin = nullptr;
    std::array<int, kSegments> idReward{};  // 0 coins, 1 gems, 2 beans, 3 extra turns
    std::array<int, kSegments> AmountReward{};
    std::array<std::string, kSegments> RewardSprite{};
    std::array<int, kSegments> minCornor{};
    std::array<int, kSegments> maxCornor{};
    std::array<int, kSegments> CornorSpin{};    // by power level
    std::array<int, kSegments> SpeedDefault{};  // by power level
    std::vector<Object*> Power;                 // the gauge segments

    MenuServices services;
    Ref<HomeUI> home;  // the currency labels a payment refreshes

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenSpin();
    void OpenShop(int id);
    void BackButton();
    void MouseDownPlay();
    void MouseUpPlay();
    void ConfirmButton();
    void RewardVideo();

    // A throw runs from the release to the confirmation of its popup; the play button rests
    // meanwhile so one throw cannot start over another.
    bool throwing() const { return throwing_; }

private:
    Routine PowerAccumlatiom();
    void SelectPower();
    void MunisSpin();
    void RandomRatio();
    void StartSpin();
    Routine Spin();
    void ShowReward();
    void ShowTurns();  // the counter, the video sign and the play button from the profile's turns
    void ShowPlayState();
    void ClearGauge();

    RoutineHandle spinning_;
    bool throwing_ = false;
};
