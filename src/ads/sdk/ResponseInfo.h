#pragma once
#include <string>

namespace sdk {

// Which network served an ad, for the load log line.
struct ResponseInfo {
    std::string responseId;
    std::string adapter;
    std::string adUnitId;
    std::string ToString() const {
        return "{ ResponseId: " + responseId + ", Adapter: " + adapter + ", AdUnit: " + adUnitId + " }";
    }
};

}  // namespace sdk
