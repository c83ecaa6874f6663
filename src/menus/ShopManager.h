#pragma once
// The shop: its tabs, the three video offers (coins, gems, beans) with their 20-minute
// cooldowns kept in the profile, and the reward popup. A watched video's reward is owed in the
// profile from its completion until the popup's confirmation pays it.
#include <array>
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "menus/OfferButton.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class ShopUI;

class ShopManager : public Component {
public:
    static inline ShopManager* instance = nullptr;
    static constexpr int kOffers = 3;

    int idTab = 0;
    int idPlayVideo = 0;
    std::array<int, kOffers> TimeLive{};
    std::array<bool, kOffers> status{};
    std::array<OfferButton, kOffers> VideoButtons{};  // each shows its time left while cooling down
    Label* RewardAmountText = nullptr;
    Image* RewardImage = nullptr;
    Object* Reward = nullptr;
    std::vector<std::string> IconReward;  // 0 coins, 1 gems, 2 beans
    std::vector<std::string> SpriteShop;  // 0 a closed tab, 1 the open tab
    std::vector<Image*> ImageShop;
    std::vector<Object*> StypeShop;

    MenuServices services;
    Ref<ShopUI> labels;  // the currency labels a payment refreshes

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void OpenShop(int id);
    void VideoButton(int id);
    void ConfirmVideoButton();
    void RewardShop();
    void CountTime(int id, int TimeRun);

    // What each offer pays: the popup shows exactly what confirming adds.
    static int RewardAmount(int offer);

private:
    void OnVideoComplete(int id);
    Routine CountDown(int id, int TimeRun);
    std::array<RoutineHandle, kOffers> counting_;
};
