#pragma once
// The sprite cache's memory budget: the bytes of every texture made, and which idle textures
// to free, least recently drawn first, to come back within it. Kept at every upload (a new
// scene's pictures push out the old scene's), and at every sweep.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

class SpriteBudget {
public:
    struct Candidate {
        int64_t lastUsed;  // frame
        size_t bytes;
        size_t id;  // the caller's
    };
    explicit SpriteBudget(size_t limit) : limit_(limit) {}

    void Added(size_t bytes) {
        total_ += bytes;
        peak_ = std::max(peak_, total_);
    }
    void Removed(size_t bytes) { total_ -= std::min(bytes, total_); }
    bool over() const { return total_ > limit_; }
    size_t total() const { return total_; }
    size_t peak() const { return peak_; }
    size_t limit() const { return limit_; }

    // The ids to free, oldest first, until the rest fits (or no candidate is left).
    std::vector<size_t> Choose(std::vector<Candidate> idle) const {
        std::sort(idle.begin(), idle.end(), [](const Candidate& a, const Candidate& b) { return a.lastUsed < b.lastUsed; });
        std::vector<size_t> out;
        size_t total = total_;
        for (const Candidate& c : idle) {
            if (total <= limit_) break;
            out.push_back(c.id);
            total -= std::min(c.bytes, total);
        }
        return out;
    }

private:
    size_t limit_;
    size_t total_ = 0, peak_ = 0;
};
