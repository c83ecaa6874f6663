/*
 * Gathers the loading tips from a string table by counting up numbered keys.
 */
#include "content/common/LoadingTips.h"

#include "platform/Strings.h"

namespace content {

std::vector<std::string> LoadingTips(const Strings& texts) {
    std::vector<std::string> tips;
    // The first missing number ends the list: with 0, 1 and 3 present, tip 3 is left out.
    for (int i = 0; texts.Has("loading.tips." + std::to_string(i)); ++i) tips.push_back(texts("loading.tips." + std::to_string(i)));
    return tips;
}

}  // namespace content
