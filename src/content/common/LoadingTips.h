#pragma once
#include <string>
#include <vector>

class Strings;

namespace content {
// The tips the loading screen picks from: every loading.tips entry of the table, in order.
std::vector<std::string> LoadingTips(const Strings& texts);
}  // namespace content
