#pragma once
// The window and renderer: a resizable window with the 1920 x 1080 canvas letterboxed into it,
// or, headless, the dummy video driver with the software renderer (a first frame in a few ms).
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

class SdlVideo {
public:
    struct Options {
        bool headless = false;
        int width = 1280, height = 720;
        bool vsync = true;
        std::string title = "Ki Clash";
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
    void Present();
    // Draws one frame into an offscreen canvas-sized target and writes it as a PNG file.
    bool SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool headless_ = false;
    bool fullscreen_ = false;
    bool initialised_ = false;
};
