/*
 * Keeps log lines in one shared buffer and passes each to an optional sink. Writers and readers
 * take the same mutex, and readers get copies or the swapped-out buffer, never a reference.
 */
#include "platform/Log.h"

#include <mutex>

namespace {
std::mutex gMutex;  // the ad network may log from its worker thread
std::vector<LogLine> gLines;
std::function<void(const LogLine&)> gSink;

void Write(LogLevel level, const std::string& text) {
    std::lock_guard lock(gMutex);
    LogLine line{level, text};
    // The sink runs with gMutex held, so it must not call Log: the mutex is not recursive.
    if (gSink) gSink(line);
    // At 10001 lines the oldest 5000 go together, sparing a shift on every write.
    if (gLines.size() > 10000) gLines.erase(gLines.begin(), gLines.begin() + 5000);  // bounded
    gLines.push_back(std::move(line));
}
}  // namespace

void Log::Info(const std::string& text) { Write(LogLevel::Info, text); }
void Log::Error(const std::string& text) { Write(LogLevel::Error, text); }
void Log::SetSink(std::function<void(const LogLine&)> sink) {
    std::lock_guard lock(gMutex);
    gSink = std::move(sink);
}
std::vector<LogLine> Log::Drain() {
    std::lock_guard lock(gMutex);
    std::vector<LogLine> out;
    out.swap(gLines);
    return out;
}
std::vector<LogLine> Log::Snapshot() {
    std::lock_guard lock(gMutex);
    return gLines;
}
void Log::Clear() {
    std::lock_guard lock(gMutex);
    gLines.clear();
}
bool Log::Contains(const std::string& fragment) {
    std::lock_guard lock(gMutex);
    for (const auto& l : gLines)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}
