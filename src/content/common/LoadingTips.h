#pragma once
#include <string>
#include <vector>

namespace content {
// The tips the loading screen picks from.
const std::vector<std::string>& LoadingTips();
}  // namespace content
