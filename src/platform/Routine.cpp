/*
 * Arms the waits of routines and manages who owns a coroutine frame. Each await_suspend only
 * records in the promise what is awaited, until when and since which frame; it resumes nothing
 * itself.
 */
#include "platform/Routine.h"

#include <cstdlib>
#include <cstdio>

#include "platform/Time.h"

void Routine::promise_type::unhandled_exception() {
    // Exceptions never cross the frame: a throwing routine is a programming fault.
    std::fputs("fatal: exception escaped a routine\n", stderr);
    std::abort();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far is destroyed before the new one is taken, and the source is
        // emptied so that one frame is never destroyed twice.
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::GameTime;
    p.resumeAt = Time::time + seconds_;
    p.armedFrame = Time::frameCount;
}

void WaitRealtime::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::RealTime;
    p.resumeAt = Time::unscaledTime + seconds_;
    p.armedFrame = Time::frameCount;
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.wait = WaitKind::Frame;
    p.resumeAt = 0;
    p.armedFrame = Time::frameCount;
}

bool RoutineHandle::Running() const {
    // A stopped routine counts as over even while its state is still alive.
    auto s = state_.lock();
    return s && !s->Done();
}
