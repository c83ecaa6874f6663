#pragma once
// The flash measure: a flash is a pair of opposing changes of relative luminance, each of at
// least a tenth, with the darker side below 0.8; a part of the screen flashes too often when it
// flashes more than three times within one second. Fed a frame at a time with the luminance of
// each cell of a grid (the driver's luma command), it tells the largest share of the screen that
// flashed too often within any one second.
#include <algorithm>
#include <cstddef>
#include <vector>

class FlashMeter {
public:
    static constexpr float kChange = 0.1f, kDarkBelow = 0.8f;
    static constexpr int kMostFlashes = 3;

    explicit FlashMeter(size_t cells, int framesPerSecond = 60) : cells_(cells), second_(framesPerSecond) {}

    void Add(const std::vector<float>& frame) {
        if (lo_.empty()) {
            lo_ = hi_ = frame;
            last_.assign(cells_, 0);
            turns_.assign(cells_, {});
        }
        for (size_t c = 0; c < cells_ && c < frame.size(); ++c) {
            const float v = frame[c];
            lo_[c] = std::min(lo_[c], v);
            hi_[c] = std::max(hi_[c], v);
            if (last_[c] != 1 && v - lo_[c] >= kChange && lo_[c] < kDarkBelow) Turn(c, 1, v);
            else if (last_[c] != -1 && hi_[c] - v >= kChange && v < kDarkBelow) Turn(c, -1, v);
        }
        ++frames_;
    }

    int frames() const { return frames_; }

    // Over every second of the frames: the share of cells with more than three flashes in it.
    double WorstShare() const {
        double worst = 0;
        for (int start = 0; start + second_ <= std::max(frames_, second_); ++start) {
            size_t flashing = 0;
            for (const auto& turns : turns_) flashing += FlashesIn(turns, start) > kMostFlashes;
            worst = std::max(worst, double(flashing) / double(cells_));
        }
        return worst;
    }

    // The most flashes any one cell made within one second.
    int MostInASecond() const {
        int most = 0;
        for (int start = 0; start + second_ <= std::max(frames_, second_); ++start)
            for (const auto& turns : turns_) most = std::max(most, FlashesIn(turns, start));
        return most;
    }

private:
    void Turn(size_t c, int direction, float v) {
        last_[c] = direction;
        lo_[c] = hi_[c] = v;
        turns_[c].push_back(frames_);
    }
    int FlashesIn(const std::vector<int>& turns, int start) const {
        const auto from = std::lower_bound(turns.begin(), turns.end(), start);
        const auto to = std::lower_bound(turns.begin(), turns.end(), start + second_);
        return int(to - from) / 2;  // two opposing changes make one flash
    }

    size_t cells_;
    int second_;
    int frames_ = 0;
    std::vector<float> lo_, hi_;
    std::vector<int> last_;
    std::vector<std::vector<int>> turns_;
};
