#include "content/common/LoadingTips.h"

namespace content {

const std::vector<std::string>& LoadingTips() {
    static const std::vector<std::string> tips = [] {
        std::vector<std::string> t;
        t.push_back("Tip: every skill costs KI. Your KI refills a little every second.");
        t.push_back("Tip: out of HP? A healing bean brings you back into the fight.");
        t.push_back("Tip: transform to swap in your next hero with full HP, full KI and a short shield.");
        t.push_back("Tip: grab the coins that drift across the field before they slip away.");
        t.push_back("Tip: a shield pickup blocks every hit for a few seconds.");
        t.push_back("Tip: stronger heroes deal more damage with every skill. Buy them in the roster.");
        t.push_back("Tip: the lucky spin gives one free turn every day.");
        t.push_back("Tip: collect the daily reward seven days in a row for the best prize.");
        t.push_back("Tip: free gifts come back twenty minutes after you open them.");
        t.push_back("Tip: bosses fire on a rhythm. Learn it and move out of the way.");
        t.push_back("Tip: lasers stay on the field. Keep clear of their line.");
        t.push_back("Tip: fell in battle? Gems can revive you on the spot.");
        t.push_back("Tip: win a level to open the next one on the map.");
        t.push_back("Tip: the higher the level, the bigger the coin reward.");
        t.push_back("Tip: the active hero is the one you start each battle with.");
        return t;
    }();
    return tips;
}

}  // namespace content
