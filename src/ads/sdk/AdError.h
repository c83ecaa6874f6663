#pragma once
#include <string>

namespace sdk {

// A load or show failure as the network reports it.
struct AdError {
    int code = 0;
    std::string domain;
    std::string message;
    AdError() = default;
    AdError(int c, std::string d, std::string m) : code(c), domain(std::move(d)), message(std::move(m)) {}
    std::string ToString() const {
        return "{ Code: " + std::to_string(code) + ", Domain: " + domain + ", Message: " + message + " }";
    }
};

}  // namespace sdk
