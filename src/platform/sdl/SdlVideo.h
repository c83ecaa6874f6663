#pragma once
// The window and renderer: a resizable window whose canvas is 1080 high and as wide as the
// window's shape, so it fills the window with no bars; or, headless, the dummy video driver with
// the software renderer (a first frame in a few ms) and a window of the asked shape.
#include <functional>
#include <string>

#include "platform/Screen.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

class SdlVideo {
public:
    struct Options {
        bool headless = false;
        int width = 1280, height = 720;
        Insets safeArea;  // window pixels
        bool vsync = true;
        std::string title;  // the app names its window
    };

    SdlVideo() = default;
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    bool Open(const Options& options, std::string* error);
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    bool headless() const { return headless_; }

    void ToggleFullscreen();
    // Gives the window a new size (the automation driver turning the device) and follows it.
    void Resize(int width, int height);
    // Reads the window's size into the canvas; call when SDL reports a size change.
    void FollowWindow();
    // New safe-area insets in window pixels (the page's notch after a turn), then follows the window.
    void SetSafeArea(Insets insets) {
        insets_ = insets;
        FollowWindow();
    }
    void Present();
    // Draws one frame into an offscreen canvas-sized target and writes it as a PNG file.
    bool SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;

    bool headless_ = false;
    int headlessWidth_ = 1920, headlessHeight_ = 1080;  // the shape a headless window stands for
    Insets insets_;
    bool fullscreen_ = false;
    bool initialised_ = false;
};
