#pragma once
// How long the last frame lasted. Implements: [x] a measured time, clamped so a stall (a
// debugger, a suspended laptop) is one long frame and no jump; [x] a fixed step, so a headless
// run repeats to the frame. MeasuredClock (sdl/) and FixedClock (below).
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual float Next() = 0;  // seconds since the last call (the first: since construction)
};

class FixedClock : public FrameClock {
public:
    static constexpr float kStep = 1.0f / 60.0f;
    float Next() override { return kStep; }
};
