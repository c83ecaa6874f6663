/*
 * Turns calendar fields into seconds and back, and holds the wall clock the game reads. Now gives
 * the system's local time or, once Set or Advance has pinned the clock, a stored date that Advance
 * moves and Tick feeds with frame time. Date arithmetic reads the fields as UTC, so a day is 86400
 * seconds long and no time-zone jump can shift it.
 */
#include "platform/Clock.h"

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {
bool gPinned = false;
DateTime gPinnedAt;
double gFraction = 0;  // sub-second part of a pinned clock

std::tm ToTm(const DateTime& d) {
    std::tm t{};
    t.tm_year = d.year - 1900; t.tm_mon = d.month - 1; t.tm_mday = d.day;
    t.tm_hour = d.hour; t.tm_min = d.minute; t.tm_sec = d.second;
    return t;
}

DateTime FromTm(const std::tm& t) {
    return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
}  // namespace

int DateTime::DayOfWeek() const {
    std::tm t = ToTm(*this);
    time_t s = timegm(&t);
    std::tm out{};
    gmtime_r(&s, &out);
    return out.tm_wday;
}

std::string DateTime::ToIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::ParseIso(const std::string& text) {
    DateTime d;
    char tail = 0;
    // The trailing %c is there to fail: text after the seconds makes a seventh conversion, so just
    // the bare form returns 6.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &d.year, &d.month, &d.day, &d.hour, &d.minute,
                    &d.second, &tail) != 6)
        return std::nullopt;
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31 || d.hour > 23 || d.minute > 59 || d.second > 59 ||
        d.hour < 0 || d.minute < 0 || d.second < 0 || d.year < 1970 || d.year > 9999)
        return std::nullopt;
    // Reject dates that do not exist (31 February): normalising must not move them.
    std::tm t = ToTm(d);
    // timegm carries an overflowing day into the next month: 2023-02-31 comes back as 2023-03-03,
    // which differs from d and is refused.
    time_t s = timegm(&t);
    std::tm back{};
    gmtime_r(&s, &back);
    if (FromTm(back) != d) return std::nullopt;
    return d;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Calendar arithmetic in UTC terms: a local clock without time-zone jumps.
    std::tm t = ToTm(*this);
    // floor rounds towards the past, so -0.5 steps back one whole second where a plain cast would
    // give 0.
    time_t s = timegm(&t) + static_cast<time_t>(std::floor(seconds));
    std::tm out{};
    gmtime_r(&s, &out);
    return FromTm(out);
}

// Days from 1970-01-01 in the proleptic Gregorian calendar, by whole 400-year eras: exact for
// any year, and free of the width of time_t.
int64_t DateTime::DayNumber() const {
    // The year is counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const int64_t y = year - (month <= 2 ? 1 : 0);
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yearOfEra = y - era * 400;
    // Worked for 1970-01-01: y is 1969, era 4, yearOfEra 369, dayOfYear 306, dayOfEra 135080, and
    // 4 * 146097 + 135080 - 719468 is 0.
    const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

int64_t DateTime::Seconds() const { return DayNumber() * 86400 + hour * 3600 + minute * 60 + second; }

DateTime Clock::Now() {
    if (gPinned) return gPinnedAt;
    time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FromTm(local);
}

void Clock::Set(const DateTime& at) {
    gPinned = true;
    gPinnedAt = at;
    gFraction = 0;
}

void Clock::Advance(double seconds) {
    if (!gPinned) Set(Now());
    gFraction += seconds;
    // Whole seconds move the date and the rest is carried: two steps of 0.6 give 0 and then 1,
    // leaving 0.2. A step of -0.25 from 0 gives -1 and leaves 0.75, so the fraction stays at or
    // above 0.
    double whole = std::floor(gFraction);
    gFraction -= whole;
    gPinnedAt = gPinnedAt.AddSeconds(whole);
}

void Clock::UseSystem() { gPinned = false; }
bool Clock::Pinned() { return gPinned; }

void Clock::Tick(double realSeconds) {
    if (gPinned) Advance(realSeconds);
}
