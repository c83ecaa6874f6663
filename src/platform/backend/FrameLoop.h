#pragma once
// A backend's frame loop: it decides when a frame runs and how long it lasted; the app hands it
// what a frame is and what else the loop serves. Implements, each loop as its backend needs:
//   [x] frames until done() (a quit, a stop signal, the driver's quit)
//   [x] automation lines answered between frames (stdin, or the page's entry)
//   [x] the window's events: quit, fullscreen, resize, focus lost and regained
//   [x] pacing: a measured frame time; a fixed step headless; no busy loop without vsync; a
//       frame every other display frame for the battery saver
// Loops: WindowLoop (sdl/, a desktop window), AutomationLoop and StepLoop (headless/), and
// BrowserLoop (web/, frames handed over by the page).
#include <functional>
#include <string>

struct FrameCalls {
    std::function<void(float dt)> frame;                      // one frame of the game
    std::function<std::string(const std::string&)> command;  // an automation line's reply; empty: none
    std::function<bool()> done;                               // stop before the next frame
    std::function<void(bool background)> background;          // focus lost (true) and regained
    std::function<bool()> holding;                            // the last frame kept the one shown
    std::function<void()> beforeFrame;                        // work due before each frame, optional
    std::function<int()> frameInterval;                       // display frames a frame lasts (2: 30 a second)
};

class FrameLoop {
public:
    virtual ~FrameLoop() = default;
    virtual int Run(FrameCalls& calls) = 0;  // the exit status (the browser's never returns)
};
