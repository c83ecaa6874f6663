/*
 * Keeps a queue of delayed jobs and runs them one at a time, earliest due first. In the browser,
 * workers register in a shared list that RunDue walks; on the desktop, each worker's Loop sleeps
 * on wake_ and signals idle_ for WaitIdle. There mutex_ guards the queue and flags, and jobs run
 * with it released so that they can post more.
 */
#include "ads/local/LocalWorker.h"

#include <algorithm>

#ifdef __EMSCRIPTEN__
// ---------------------------------------------------------------- the browser: the frame loop
namespace {
std::vector<LocalWorker*>& Workers() {
    static std::vector<LocalWorker*> workers;
    return workers;
}
}  // namespace

LocalWorker::LocalWorker() { Workers().push_back(this); }

void LocalWorker::Stop() {
    stop_ = true;
    std::erase(Workers(), this);
    std::vector<Job> dropped;
    dropped.swap(jobs_);
}

void LocalWorker::Post(std::function<void()> job, double delaySeconds) {
    if (stop_) return;
    auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    jobs_.push_back(Job{Clock::now() + delay, nextOrder_++, std::move(job)});
}

// Nothing else can run while the page waits: the jobs posted so far run now, in due order.
void LocalWorker::WaitIdle() {
    while (!stop_ && RunFirstDue(true)) {
    }
}

void LocalWorker::RunDue() {
    // The live list is searched again before each job, so a worker stopped by an earlier job is
    // skipped without its pointer being followed.
    auto workers = Workers();  // a job may start or stop a worker
    for (LocalWorker* w : workers)
        while (std::find(Workers().begin(), Workers().end(), w) != Workers().end() && w->RunFirstDue(false)) {
        }
}

bool LocalWorker::RunFirstDue(bool ignoreDelays) {
    if (jobs_.empty()) return false;
    auto first = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (!ignoreDelays && first->due > Clock::now()) return false;
    // The job leaves the queue before it runs, because it may Post, which can reallocate jobs_, or
    // stop this worker. No member is touched after run().
    std::function<void()> run = std::move(first->run);
    jobs_.erase(first);
    run();
    return true;
}
#else
// ---------------------------------------------------------------- the desktop: its own thread
LocalWorker::LocalWorker() : thread_([this] { Loop(); }) {}

void LocalWorker::Stop() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
    // Declared outside the lock's block, so the dropped captures are destroyed after the mutex is
    // released.
    std::vector<Job> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
}

void LocalWorker::Post(std::function<void()> job, double delaySeconds) {
    auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    {
        std::lock_guard lock(mutex_);
        if (stop_) return;
        jobs_.push_back(Job{Clock::now() + delay, nextOrder_++, std::move(job)});
    }
    // Loop may be sleeping towards a later job: if it waits for one due in 2 s and a 0.5 s job
    // arrives, this makes it choose again.
    wake_.notify_all();
}

void LocalWorker::WaitIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return stop_ || (jobs_.empty() && !busy_); });
}

void LocalWorker::Loop() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
        if (jobs_.empty()) {
            idle_.notify_all();
            wake_.wait(lock);
            continue;
        }
        auto first = std::min_element(jobs_.begin(), jobs_.end(), [](const Job& a, const Job& b) {
            // Equal due times fall back to posting order, so of orders 4 and 5 due together, 4
            // runs first.
            return a.due != b.due ? a.due < b.due : a.order < b.order;
        });
        if (first->due > Clock::now()) {
            const auto due = first->due;  // Post may grow jobs_ while we wait: keep no reference into it
            wake_.wait_until(lock, due);
            continue;
        }
        std::function<void()> run = std::move(first->run);
        jobs_.erase(first);
        // The running job is no longer in jobs_, so busy_ is what keeps WaitIdle from returning
        // before it ends.
        busy_ = true;
        lock.unlock();
        run();
        run = nullptr;  // the job's captures die here, off the lock
        lock.lock();
        busy_ = false;
    }
    idle_.notify_all();
}
#endif
