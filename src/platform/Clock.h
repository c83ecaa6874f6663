#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A local calendar date and time.
struct DateTime {
    int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int DayOfWeek() const;  // 0 Sunday .. 6 Saturday
    std::string ToIso() const;  // YYYY-MM-DDTHH:MM:SS
    static std::optional<DateTime> ParseIso(const std::string& text);
    DateTime AddSeconds(double seconds) const;
    // Whole calendar days and wall-clock seconds since 1970-01-01 00:00 of the same calendar:
    // the local date as a number that only grows with the date.
    int64_t DayNumber() const;
    int64_t Seconds() const;
    bool operator==(const DateTime&) const = default;
};

// The local wall clock. Tests and automation pin it and move it; a pinned clock runs on with
// the frames (the engine calls Tick with each frame's real time).
class Clock {
public:
    static DateTime Now();
    static void Set(const DateTime& at);   // pin the clock here
    static void Advance(double seconds);   // move a pinned clock (pins the system time first)
    static void UseSystem();
    static bool Pinned();
    static void Tick(double realSeconds);
};
