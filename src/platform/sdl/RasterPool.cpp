/*
 * Rasterises pictures on worker threads and holds the finished surfaces until someone takes them.
 * Ask queues a name and key, a worker draws it with the mutex released, Push stores the surface
 * once there is room, and Take hands it over, making room for waiting workers. One mutex guards
 * the queues and counters. A web build has no workers: RunQueued does the work on its caller's
 * thread.
 */
#include "platform/sdl/RasterPool.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

namespace {
size_t BytesOf(const SDL_Surface* s) { return s ? size_t(s->pitch) * size_t(s->h) : 0; }
}  // namespace

RasterPool::RasterPool(Rasteriser rasterise, unsigned threads) : rasterise_(std::move(rasterise)) {
#ifndef __EMSCRIPTEN__
    for (unsigned k = 0; k < threads; ++k) workers_.emplace_back([this] { Worker(); });
#else
    (void)threads;
#endif
}

RasterPool::~RasterPool() {
    Stop();
    for (auto& w : workers_) w.join();
    // A worker caught mid-picture still pushes it after Stop, so the leftovers are freed only once
    // the threads are joined.
    for (auto& d : done_) SDL_FreeSurface(d.surface);
}

void RasterPool::Ask(const std::string& name, int key, bool first) {
    std::lock_guard lock(mutex_);
    if (first)
        queue_.emplace_front(name, key);
    else
        queue_.emplace_back(name, key);
    wake_.notify_one();
}

void RasterPool::Push(Done done, std::unique_lock<std::mutex>& lock) {
    const size_t bytes = BytesOf(done.surface);
    // One surface always fits, however big: the cap bounds what waits, never blocks for good.
    drained_.wait(lock, [&] { return stopping_ || waitingBytes_ == 0 || waitingBytes_ + bytes <= kMaxWaitingBytes; });
    waitingBytes_ += bytes;
    peakWaitingBytes_ = std::max(peakWaitingBytes_, waitingBytes_);
    done_.push_back(std::move(done));
}

void RasterPool::Add(Done done) {
    std::unique_lock lock(mutex_);
    Push(std::move(done), lock);
}

std::optional<RasterPool::Done> RasterPool::Take() {
    std::lock_guard lock(mutex_);
    if (done_.empty()) return std::nullopt;
    Done d = std::move(done_.front());
    done_.pop_front();
    waitingBytes_ -= BytesOf(d.surface);
    // All are woken, as the room may suit one waiting surface and not another.
    drained_.notify_all();
    return d;
}

void RasterPool::Worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto [name, key] = queue_.front();
        queue_.pop_front();
        // Raised before the unlock, and lowered only after Push, so WaitIdle can't see the pool
        // idle while a picture is in hand.
        ++busy_;
        lock.unlock();
        SDL_Surface* surface = rasterise_(name, key);
        lock.lock();
        Push({name, key, surface}, lock);
        --busy_;
        idle_.notify_all();
    }
}

void RasterPool::WaitIdle(const std::function<void()>& meanwhile) {
    std::unique_lock lock(mutex_);
    while (!stopping_ && (!queue_.empty() || busy_ > 0)) {
        lock.unlock();
        // Called unlocked so that it can Take, which it has to once workers wait for room. The
        // last results may still be untaken on return.
        meanwhile();  // a worker may be waiting for room
        lock.lock();
        // The timeout matters: a worker held up in Push does not signal idle_, yet meanwhile must
        // run again.
        idle_.wait_for(lock, std::chrono::milliseconds(2));
    }
}

void RasterPool::Stop() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    idle_.notify_all();
    drained_.notify_all();
}

bool RasterPool::stopping() const {
    std::lock_guard lock(mutex_);
    return stopping_;
}

size_t RasterPool::waitingBytes() const {
    std::lock_guard lock(mutex_);
    return waitingBytes_;
}

size_t RasterPool::peakWaitingBytes() const {
    std::lock_guard lock(mutex_);
    return peakWaitingBytes_;
}

#ifdef __EMSCRIPTEN__
void RasterPool::RunQueued(double mostMs) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    while (!queue_.empty() && (done_.empty() || waitingBytes_ < kMaxWaitingBytes)) {
        auto [name, key] = queue_.front();
        queue_.pop_front();
        SDL_Surface* surface = rasterise_(name, key);
        waitingBytes_ += BytesOf(surface);
        peakWaitingBytes_ = std::max(peakWaitingBytes_, waitingBytes_);
        done_.push_back({name, key, surface});
        // Checked after each picture, so even a share of 0 ms makes one, when the cap leaves room.
        if (double(SDL_GetPerformanceCounter() - start) / perMs >= mostMs) break;
    }
}
#endif
