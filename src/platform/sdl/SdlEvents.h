#pragma once
// Turns SDL's events into the engine's input: mouse (and touch, which SDL also reports as the
// mouse) drives the primary pointer in canvas pixels; the game's keys are queued.
struct SdlFrameEvents {
    bool quit = false;
    bool lostFocus = false;         // focus lost, minimised or sent to the background
    bool regainedFocus = false;     // the last focus event of the frame gave the focus back
    bool toggleFullscreen = false;  // F11
};

class SdlEvents {
public:
    static SdlFrameEvents Pump();
};
