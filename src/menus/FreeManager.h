#pragma once
// The free gifts panel of the home screen: three gifts paid for a rewarded video each, then a
// 20-minute cooldown kept in the profile, and the red dot of its home button. A watched video's
// gift is owed in the profile from its completion until the popup's confirmation pays it.
#include <array>
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "menus/OfferButton.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class HomeUI;
class SpinManager;

class FreeManager : public Component {
public:
    static inline FreeManager* instance = nullptr;
    static constexpr int kGifts = 3;

    int idFree = 0;
    std::array<int, kGifts> TimeLive{};
    std::array<bool, kGifts> status{};
    std::array<OfferButton, kGifts> FreeButtons{};  // each shows its time left while cooling down
    Label* RewardText = nullptr;
    Image* RewardImage = nullptr;
    Object* Free = nullptr;
    Object* Reward = nullptr;
    Object* RedNotiFree = nullptr;
    std::vector<std::string> IconReward;  // 0 coins, 1 gems, 2 beans

    MenuServices services;
    Ref<HomeUI> home;       // the currency labels a payment refreshes
    Ref<SpinManager> spin;  // the panel the spin button opens

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenFree();
    void CloseFree();
    void OpenShop(int idshop);
    void SpinFreeButton();
    void FreeButton(int id);
    void OnAdRewarded();
    void ConfirmButton();
    void CountTime(int id, int TimeRun);

    static int RewardAmount(int gift);  // 300 coins, 2 gems, 2 beans

private:
    void OnVideoComplete(int id);
    void HideMarker();
    void ShowBalances();
    Routine CountDown(int id, int TimeRun);
    std::array<RoutineHandle, kGifts> counting_;
};
