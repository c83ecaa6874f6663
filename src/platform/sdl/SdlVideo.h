#pragma once
// The window and renderer: a resizable window with the 1920 x 1080 canvas letterboxed into it,
// or, headless, the dummy video driver with the software renderer (a first frame in a few ms).
#include <functional>
#include <string>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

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
    // Draws one frame into an offscreen canvas-sized target and writes it as a PNG file, with the
    // letterbox bars the window's shape gives it (headless: the shape of Options' width x height).
    bool SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error);

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* Letterboxed(SDL_Surface* canvas) const;

    bool headless_ = false;
    int shapeWidth_ = 16, shapeHeight_ = 9;
    bool fullscreen_ = false;
    bool initialised_ = false;
};
