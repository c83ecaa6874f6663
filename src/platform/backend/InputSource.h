#pragma once
// Where a frame's input comes from. Implements: [x] pointers (the mouse, every finger), keys
// and game controllers into Input, [x] what the window asks of the app this frame (quit, fullscreen, resize,
// focus). SdlInput (sdl/) pumps SDL's events; headless input is only what the driver queues.
struct WindowEvents {
    bool quit = false;
    bool lostFocus = false;         // focus lost, minimised or sent to the background
    bool regainedFocus = false;     // the last focus event of the frame gave the focus back
    bool toggleFullscreen = false;  // F11
    bool resized = false;           // the window changed size or shape
    bool exposed = false;           // the window lost what it showed (uncovered, restored)
};

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual WindowEvents Pump() = 0;
};
