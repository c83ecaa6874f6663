/*
 * A reader thread queues each stdin line under a lock that Poll and closed also take. They hold it
 * only briefly, so the caller never waits on input.
 */
#include "platform/StdinLines.h"

#include <iostream>

StdinLines::StdinLines() {
    reader_ = std::thread([shared = shared_] {
        std::string line;
        while (std::getline(std::cin, line)) {
            std::lock_guard lock(shared->mutex);
            shared->lines.push_back(line);
        }
        std::lock_guard lock(shared->mutex);
        shared->eof = true;
    });
}

StdinLines::~StdinLines() {
    bool done;
    {
        std::lock_guard lock(shared_->mutex);
        done = shared_->eof;
    }
    // A set eof means getline has finished, so the join is short; without it the join could wait
    // on input forever.
    if (done)
        reader_.join();
    else
        reader_.detach();
}

std::optional<std::string> StdinLines::Poll() {
    std::lock_guard lock(shared_->mutex);
    if (shared_->lines.empty()) return std::nullopt;
    std::string line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return line;
}

bool StdinLines::closed() const {
    std::lock_guard lock(shared_->mutex);
    // Both parts count: eof can be set while lines still wait to be polled.
    return shared_->eof && shared_->lines.empty();
}
