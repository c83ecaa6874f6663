#pragma once
// The seven-day reward of the home screen: on the first start of a later calendar day than the
// last claim the panel opens with the next day of the cycle; confirming pays it and marks it
// claimed. A clock set back grants nothing until the real day comes round.
#include <string>
#include <vector>

#include "menus/MenuServices.h"
#include "platform/Component.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

class HomeUI;

class RewardDaily : public Component {
public:
    static constexpr int kDays = 7;

    Label* AmountDayRewardText = nullptr;
    Label* AmountRewardText = nullptr;
    Image* IconDayRewardImage = nullptr;
    Image* IconRewardImage = nullptr;
    Object* DetailRewardDaily = nullptr;
    Object* Reward = nullptr;
    Object* RedNotiDaily = nullptr;
    std::vector<int> idReward;      // 0 coins, 1 gems, 2 beans
    std::vector<int> AmountReward;
    std::vector<std::string> IconRewardSprite;
    std::vector<std::string> IconDayRewardSprite;
    std::vector<Object*> Confirm;

    MenuServices services;
    Ref<HomeUI> home;  // the currency labels a payment refreshes

    void Start() override;

    void ButtonComfirm();
    void RewardDailyButton();
    void OpenShop(int id);
    void BackButton();

private:
    int NextDay() const;  // the cycle day to pay next, 0..6
};
