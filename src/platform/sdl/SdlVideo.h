#pragma once
// What the SDL video backends share: a window (shown or not) with its renderer, presents and
// screenshots. SdlWindow is the desktop's window (and the page's canvas); OffscreenVideo the
// headless one. The canvas is 1080 high and as wide as the window's shape, so it fills the
// window with no bars.
#include <functional>
#include <string>

#include "platform/Screen.h"
#include "platform/backend/Video.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

class SdlVideo : public Video {
public:
    SdlVideo() = default;
    ~SdlVideo() override;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Window* window() const { return window_; }
    // The surface the software renderer draws into (null with a GPU renderer); asked again after
    // a resize, which replaces it.
    SDL_Surface* softwareSurface() const;

    void SetSafeArea(Insets insets) override {
        insets_ = insets;
        FollowWindow();
    }
    // A GPU window draws each frame into a texture of its own pixels first, so a held frame can
    // be shown again (a GPU's back buffer holds nothing usable after a present); a software
    // window's surface keeps its last frame by itself.
    void BeginFrame() override;
    void Present() override;
    void PresentAgain() override;
    // Draws one frame into an offscreen canvas-sized target and writes it as a PNG file.
    bool SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error) override;
    bool ReadFrame(const std::function<void()>& draw, float scale, std::vector<uint32_t>* pixels, int* width, int* height,
                   std::string* error) override;
    void OutputSize(int* width, int* height) const override;
    bool software() const override { return software_; }
    bool vsync() const override { return vsync_; }
    int refreshRate() const override;
    const std::string& why() const override { return why_; }

protected:
    bool StartVideo(std::string* error);
    bool MakeWindow(const std::string& title, int w, int h, unsigned flags, std::string* error);
    void MakeSoftwareRenderer(const std::string& why);
    bool Finish(std::string* error);  // after the renderer is made: what it is, the canvas

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    Insets insets_;
    std::string why_;

    bool keepFrames_ = false;  // a GPU window: frames drawn into kept_ first

private:
    // The caller frees it.
    SDL_Surface* DrawOffscreen(const std::function<void()>& draw, std::string* error, float scale = 1);
    SDL_Texture* kept_ = nullptr;
    bool keptValid_ = false;
    bool software_ = false;
    bool vsync_ = false;
    bool initialised_ = false;
};
