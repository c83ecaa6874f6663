#pragma once
#include <string>

namespace sdk {

// What a rewarded ad says the user earned.
struct Reward {
    std::string type;
    double amount = 0;
};

}  // namespace sdk
