#pragma once
// The local network's own thread: runs each posted job once its delay (wall-clock seconds) is
// over, in due order. Reports of the network are made from here, as a real SDK may do.
// The browser build has no threads: there the jobs run on the frame loop, from RunDue.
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
#ifdef __EMSCRIPTEN__
    static void RunDue();  // every worker's jobs whose delay is over; once a frame
#endif

private:
    using Clock = std::chrono::steady_clock;
    struct Job {
        Clock::time_point due;
        uint64_t order;
        std::function<void()> run;
    };
#ifdef __EMSCRIPTEN__
    bool RunFirstDue(bool ignoreDelays);  // one job; false when none is due
#else
    void Loop();
#endif

    std::vector<Job> jobs_;
    uint64_t nextOrder_ = 0;
    bool stop_ = false;
#ifndef __EMSCRIPTEN__
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    bool busy_ = false;
    std::thread thread_;
#endif
};
