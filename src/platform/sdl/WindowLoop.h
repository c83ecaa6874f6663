#pragma once
// The desktop window's frame loop: the window's events, automation lines from stdin read on a
// thread of their own (so the window keeps drawing between commands), a measured frame time,
// and a pace: vsync where presents wait for the display, else a sleep to the display's rate,
// so a software-rendered window never spins a core on frames nobody sees.
#include "platform/backend/FrameLoop.h"

class FrameClock;
class InputSource;
class Video;

class WindowLoop : public FrameLoop {
public:
    WindowLoop(Video& video, InputSource& input, FrameClock& clock) : video_(video), input_(input), clock_(clock) {}
    int Run(FrameCalls& calls) override;

private:
    Video& video_;
    InputSource& input_;
    FrameClock& clock_;
};
