#pragma once
// The headless automation loop: the game moves only when a command steps it, so a session
// repeats to the frame. One line of stdin a command, its reply a line on stdout.
#include "platform/backend/FrameLoop.h"

class AutomationLoop : public FrameLoop {
public:
    int Run(FrameCalls& calls) override;
};
