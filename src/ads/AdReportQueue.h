#pragma once
// The one hand-over point between the ad network's threads and the frame loop: reports are
// posted from any thread and run, in order, when the frame drains the queue at its start.
// Nothing else in the game locks.
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class AdReportQueue {
public:
    void Post(std::function<void()> report) {
        std::lock_guard lock(mutex_);
        reports_.push_back(std::move(report));
    }
    // From a network thread: a queue already gone (the ad service was removed) drops the report.
    static void Post(const std::weak_ptr<AdReportQueue>& queue, std::function<void()> report) {
        if (auto q = queue.lock()) q->Post(std::move(report));
    }
    // Frame loop only. Reports posted while draining wait for the next frame.
    void Drain() {
        std::vector<std::function<void()>> now;
        {
            std::lock_guard lock(mutex_);
            now.swap(reports_);
        }
        for (auto& report : now) report();
    }
    size_t Pending() const {
        std::lock_guard lock(mutex_);
        return reports_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> reports_;
};
