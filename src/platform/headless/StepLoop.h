#pragma once
// The plain headless loop: fixed 1/60 s frames as fast as they run, until done.
#include "platform/backend/FrameClock.h"
#include "platform/backend/FrameLoop.h"

class StepLoop : public FrameLoop {
public:
    int Run(FrameCalls& calls) override {
        FixedClock clock;
        while (!calls.done()) calls.frame(clock.Next());
        return 0;
    }
};
