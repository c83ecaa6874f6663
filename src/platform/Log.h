#pragma once
#include <functional>
#include <string>
#include <vector>

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The platform log. Every line is kept in a buffer that tests and the automation driver drain;
// a backend may add a sink (SDL's log on the desktop, logcat on a phone).
class Log {
public:
    static void Info(const std::string& text);
    static void Error(const std::string& text);
    static void SetSink(std::function<void(const LogLine&)> sink);
    static std::vector<LogLine> Drain();          // lines since the last drain
    static std::vector<LogLine> Snapshot();       // every line still buffered
    static void Clear();
    static bool Contains(const std::string& fragment);
};
