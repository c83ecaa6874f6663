#pragma once
// The seven-day reward cycle: currency (0 coins, 1 gems, 2 beans) and amount of each day.
#include <array>

class RewardDaily;

namespace content::menus {

struct DailyDay {
    int kind;
    int amount;
};

inline constexpr std::array<DailyDay, 7> kDailyCycle{{
    {0, 100}, {2, 2}, {0, 200}, {1, 1}, {0, 300}, {2, 5}, {1, 5},
}};

// Fills the cycle's lists of a RewardDaily (the claimed marks are built with the panel).
void DressDaily(RewardDaily& daily);

}  // namespace content::menus
