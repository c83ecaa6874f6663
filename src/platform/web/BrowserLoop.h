#pragma once
// The browser's frame loop: the page calls one frame a time (emscripten's main loop), so Run
// hands the frames over and never returns. Each frame: the canvas's events, the work due, a
// measured frame. Built only for the browser.
#include "platform/backend/FrameClock.h"
#include "platform/backend/FrameLoop.h"
#include "platform/backend/InputSource.h"
#include "platform/backend/Video.h"
#include "platform/web/WebPage.h"

class BrowserLoop : public FrameLoop {
public:
    BrowserLoop(Video& video, InputSource& input, FrameClock& clock) : video_(video), input_(input), clock_(clock) {}
    int Run(FrameCalls& c) override {
        WebPage::RunFrames([this, &c] {
            const WindowEvents events = input_.Pump();
            if (events.resized) video_.FollowWindow();
            if (events.lostFocus) c.background(true);
            if (events.regainedFocus) c.background(false);
            if (c.beforeFrame) c.beforeFrame();
            c.frame(clock_.Next());
        });
        return 0;
    }

private:
    Video& video_;
    InputSource& input_;
    FrameClock& clock_;
};
