#include "platform/sdl/WindowLoop.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <thread>

#include "platform/StdinLines.h"
#include "platform/backend/FrameClock.h"
#include "platform/backend/InputSource.h"
#include "platform/backend/Video.h"

int WindowLoop::Run(FrameCalls& c) {
    using Clock = std::chrono::steady_clock;
    std::unique_ptr<StdinLines> lines;
    if (c.command) lines = std::make_unique<StdinLines>();
    Clock::time_point due = Clock::now();
    while (!c.done()) {
        const WindowEvents events = input_.Pump();
        if (events.quit) break;
        if (events.toggleFullscreen) video_.ToggleFullscreen();
        if (events.resized) video_.FollowWindow();
        if (events.lostFocus) c.background(true);
        if (events.regainedFocus) c.background(false);
        if (lines) {
            while (auto line = lines->Poll()) {
                if (line->find_first_not_of(" \t\r") == std::string::npos) continue;
                std::cout << c.command(*line) << std::endl;
            }
            if (c.done() || lines->closed()) break;
        }
        if (c.beforeFrame) c.beforeFrame();
        c.frame(clock_.Next());
        // A held frame is presented again without waiting on vsync's pace either: sleep to the
        // display's rate, which also leaves the workers making its first sights the cores.
        const int interval = c.frameInterval ? std::max(1, c.frameInterval()) : 1;
        if (!video_.vsync() || (c.holding && c.holding()) || interval > 1) {
            due += std::chrono::microseconds(interval * 1000000 / video_.refreshRate());
            const auto now = Clock::now();
            if (due < now) due = now;  // a slow frame: the next one starts at once, no catching up
            std::this_thread::sleep_until(due);
        }
    }
    return 0;
}
