/*
 * A reader thread queues stdin lines and Poll takes them out in order without waiting for input;
 * mutex_ guards both the queue and eof_.
 */
#include "app/StdinLines.h"

#include <iostream>

StdinLines::StdinLines() {
    reader_ = std::thread([this] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(mutex_);
            lines_.push_back(line);
        }
        std::lock_guard lock(mutex_);
        eof_ = true;
    });
}

StdinLines::~StdinLines() {
    bool done;
    {
        std::lock_guard lock(mutex_);
        done = eof_;
    }
    // Setting eof_ is the reader's last step, so this join is short; without it, a join could wait
    // on input forever.
    if (done)
        reader_.join();
    else
        reader_.detach();
}

std::optional<std::string> StdinLines::Poll() {
    std::lock_guard lock(mutex_);
    if (lines_.empty()) return std::nullopt;
    std::string line = std::move(lines_.front());
    lines_.pop_front();
    return line;
}

bool StdinLines::closed() const {
    std::lock_guard lock(mutex_);
    return eof_ && lines_.empty();
}
