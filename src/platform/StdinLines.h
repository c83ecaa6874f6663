#pragma once
// Reads stdin lines on a thread of its own, so a windowed game keeps drawing between commands.
#include <deque>
#include <memory>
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
    // Shared with the reader: a reader left blocked past this object's end (a stop signal)
    // still has its lines and lock to write to when stdin closes as the game exits.
    struct Shared {
        std::mutex mutex;
        std::deque<std::string> lines;
        bool eof = false;
    };
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread reader_;
};
