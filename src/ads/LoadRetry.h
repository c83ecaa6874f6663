#pragma once
#include <algorithm>

// The wait before the next try of a failed load: 2, 4, 8 ... up to 60 seconds of real time,
// back to 2 after a load succeeds. One failed load (no network for a moment) must not leave a
// format unavailable for the rest of the run.
class LoadRetry {
public:
    static constexpr double kFirst = 2;
    static constexpr double kLongest = 60;
    double Next() {
        double wait = next_;
        next_ = std::min(next_ * 2, kLongest);
        return wait;
    }
    void Reset() { next_ = kFirst; }

private:
    double next_ = kFirst;
};
