#pragma once
// The texts of a video offer (free gift or shop) that cannot be watched now.
#include <string>

namespace cooldown {

constexpr int kSeconds = 1200;

inline std::string WaitMessage(const std::string& timeText) {
    return "The number of videos you can watch today remain: " + timeText;
}

inline const char* kVideoFailed = "Check your internet connection or you have already watched enough for today";

}  // namespace cooldown
