#pragma once
// The sprite cache's rasterising pool: sizes asked for are rasterised on worker threads (none
// in the browser, where the frame rasterises them itself), and the surfaces made wait here until
// the frame turns them into textures. Few bytes wait at a time: a rasteriser that would go past
// kMaxWaitingBytes waits for the frame to take what is done, so a scene's preparation never
// holds all its surfaces at once on top of the textures made from them. Any thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

class RasterPool {
public:
    using Rasteriser = std::function<SDL_Surface*(const std::string& name, int key)>;
    struct Done {
        std::string name;
        int key = 0;
        SDL_Surface* surface = nullptr;
        int scene = -1;  // the scene it was made ahead for, if any
    };
    static constexpr size_t kMaxWaitingBytes = size_t(4) << 20;

    RasterPool(Rasteriser rasterise, unsigned threads);
    ~RasterPool();  // stops, joins the workers, frees what was never taken
    RasterPool(const RasterPool&) = delete;
    RasterPool& operator=(const RasterPool&) = delete;

    void Ask(const std::string& name, int key, bool first);  // first: ahead of what is queued
    // A surface made on another thread (a scene's preparation); waits while too many bytes wait.
    void Add(Done done);
    std::optional<Done> Take();  // main thread: the next surface done, oldest first
    // Until nothing is queued or being made; `meanwhile` (the uploads) runs between waits.
    void WaitIdle(const std::function<void()>& meanwhile);
    void Stop();
    bool stopping() const;
    size_t waitingBytes() const;
    size_t peakWaitingBytes() const;
#ifdef __EMSCRIPTEN__
    // No threads in the browser: the frame rasterises queued sizes, one at least, then while
    // mostMs lasts and the waiting bytes stay under the cap.
    void RunQueued(double mostMs);
#endif

private:
    void Worker();
    void Push(Done done, std::unique_lock<std::mutex>& lock);  // waits for room, then keeps it

    Rasteriser rasterise_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;     // work was queued, or stopping
    std::condition_variable idle_;     // a worker finished one
    std::condition_variable drained_;  // the frame took a surface
    std::deque<std::pair<std::string, int>> queue_;
    std::deque<Done> done_;
    size_t waitingBytes_ = 0, peakWaitingBytes_ = 0;
    int busy_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};
