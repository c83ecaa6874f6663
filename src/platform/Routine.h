#pragma once
// Timed routines as C++20 coroutines:
//
//   Routine Lamp::Blink() { for (;;) { co_await WaitSeconds(0.5f); Toggle(); } }
//
// A routine starts suspended; Component::StartRoutine resumes it at once so the body runs up
// to its first wait within the call. Every wait lasts at least one frame. Game-time waits stand
// still while Time::timeScale is 0.
#include <coroutine>
#include <cstdint>
#include <memory>

enum class WaitKind { None, GameTime, RealTime, Frame };

struct RoutineState;

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;      // on the clock of the wait's kind
        int64_t armedFrame = 0;   // frame in which the wait began
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { Handle h = handle_; handle_ = {}; return h; }

private:
    Handle handle_{};
};

// Waits: give each a constructor (g++ 12 mishandles aggregates inside co_await expressions).
class WaitSeconds {
public:
    explicit WaitSeconds(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
private:
    double seconds_;
};

class WaitRealtime {
public:
    explicit WaitRealtime(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
private:
    double seconds_;
};

class NextFrame {
public:
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// The handle a script keeps to stop a routine later; empty once the routine is over.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }
    void Reset() { state_.reset(); }
private:
    std::weak_ptr<RoutineState> state_;
};

struct RoutineState {
    Routine::Handle handle{};
    class Component* owner = nullptr;
    bool stopped = false;
    bool running = false;  // inside resume(): the frame cannot be destroyed now
    bool Done() const { return stopped || !handle || handle.done(); }
    ~RoutineState() { if (handle) handle.destroy(); }
};
