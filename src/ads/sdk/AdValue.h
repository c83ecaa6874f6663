#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// What an impression earned, in micros of the currency.
struct AdValue {
    int64_t value = 0;
    std::string currencyCode;
};

}  // namespace sdk
