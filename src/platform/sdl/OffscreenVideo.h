#pragma once
// The headless backend's video: no window is shown. SDL's dummy video driver with the software
// renderer (window, renderer, font and a first frame in a few ms; the offscreen driver picks EGL
// and costs about 60 ms) into a framebuffer the size of the canvas, which is what screenshots
// and the first frame are drawn at; the window shape asked for is what the canvas stands for.
#include "platform/sdl/SdlVideo.h"

class OffscreenVideo : public SdlVideo {
public:
    bool Open(int width, int height, Insets safeArea, std::string* error);
    void Resize(int width, int height) override;
    void FollowWindow() override;
    void ToggleFullscreen() override {}

private:
    int width_ = 1920, height_ = 1080;  // the window shape the canvas stands for
};
