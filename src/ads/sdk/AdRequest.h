/*
 * Gathers keywords in the order added, duplicates included; AddKeyword returns the same request so
 * that calls can be chained.
 */
#pragma once
#include <string>
#include <vector>

namespace sdk {

// Targeting for one load.
class AdRequest {
public:
    AdRequest& AddKeyword(std::string keyword) {
        keywords_.push_back(std::move(keyword));
        return *this;
    }
    const std::vector<std::string>& keywords() const { return keywords_; }

private:
    std::vector<std::string> keywords_;
};

}  // namespace sdk
