#pragma once
// The local network's own thread: runs each posted job once its delay (wall-clock seconds) is
// over, in due order. Reports of the network are made from here, as a real SDK may do.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class LocalWorker {
public:
    LocalWorker();
    ~LocalWorker() { Stop(); }
    void Stop();  // drops jobs not yet due and joins; later posts are dropped
    LocalWorker(const LocalWorker&) = delete;
    LocalWorker& operator=(const LocalWorker&) = delete;

    void Post(std::function<void()> job, double delaySeconds = 0);
    // Blocks until every job posted so far (delays included) has run. Tests and tools only.
    void WaitIdle();

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> run;
    };
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> jobs_;
    uint64_t nextOrder_ = 0;
    bool busy_ = false;
    bool stop_ = false;
    std::thread thread_;
};
