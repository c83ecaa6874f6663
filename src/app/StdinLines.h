#pragma once
// Reads stdin lines on a thread of its own, so a windowed game keeps drawing between commands.
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class StdinLines {
public:
    StdinLines();
    ~StdinLines();                      // the reader may sit in a blocking read: it is left to end with the process
    std::optional<std::string> Poll();  // the next line if one has arrived
    bool closed() const;                // stdin ended and every line was taken

private:
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
    bool eof_ = false;
    std::thread reader_;
};
