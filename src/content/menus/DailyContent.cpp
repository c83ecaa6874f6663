#include "content/menus/DailyContent.h"

#include "content/menus/MenuKit.h"
#include "menus/RewardDaily.h"

namespace content::menus {

void DressDaily(RewardDaily& daily) {
    daily.idReward.clear();
    daily.AmountReward.clear();
    daily.IconRewardSprite.clear();
    daily.IconDayRewardSprite.clear();
    for (size_t i = 0; i < kDailyCycle.size(); ++i) {
        daily.idReward.push_back(kDailyCycle[i].kind);
        daily.AmountReward.push_back(kDailyCycle[i].amount);
        daily.IconRewardSprite.push_back(CurrencyIcon(kDailyCycle[i].kind));
        // The day's badge: the calendar of the home button; the last day is the big one, a present.
        daily.IconDayRewardSprite.push_back(i + 1 == kDailyCycle.size() ? "gift_box" : "icon_daily");
    }
}

}  // namespace content::menus
