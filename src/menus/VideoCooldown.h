#pragma once
// The 20-minute cooldown of a free gift or a shop video offer, resumed from the profile.
#include <algorithm>
#include <string>

namespace cooldown {

constexpr int kSeconds = 1200;

// What is left of a cooldown that had `timeLive` seconds to go at profile clock `timeNow`, seen at
// profile clock `clockNow`. The profile clock has no year and 30-day months, so it steps back at
// the end of a 31-day month, at the new year and when the player sets the clock back: time never
// runs backwards for a cooldown, so it keeps at most what it had left (and never more than a full
// cooldown), and at least nothing.
inline int Remaining(int timeNow, int timeLive, int clockNow) {
    long long left = static_cast<long long>(timeNow) + timeLive - clockNow;
    long long ceiling = std::clamp(timeLive, 0, kSeconds);
    return static_cast<int>(std::clamp(left, 0LL, ceiling));
}

inline std::string WaitMessage(const std::string& timeText) {
    return "The number of videos you can watch today remain: " + timeText;
}

inline const char* kVideoFailed = "Check your internet connection or you have already watched enough for today";

}  // namespace cooldown
