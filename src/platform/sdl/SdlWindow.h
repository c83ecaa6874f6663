#pragma once
// The desktop's resizable window (in the browser, the page's canvas). A machine with no GPU (no
// render node, or an OpenGL that is a software rasteriser such as llvmpipe) draws with SDL's
// software renderer straight into the window's surface: one core instead of four and about
// 80 MB less than OpenGL rasterised on the processor.
#include <string>

#include "platform/sdl/SdlVideo.h"

class SdlWindow : public SdlVideo {
public:
    enum class Drawing { Automatic, Gl, Software };
    struct Options {
        int width = 1280, height = 720;
        Insets safeArea;  // window pixels
        bool vsync = true;
        Drawing drawing = Drawing::Automatic;
        std::string title;
    };
    bool Open(const Options& options, std::string* error);

    void Resize(int width, int height) override;
    void FollowWindow() override;
    void ToggleFullscreen() override;

    // Why OpenGL would rasterise on the processor here ("llvmpipe ..."), or empty.
    static std::string SoftwareRasteriser(SDL_Renderer* gl);

private:
    void CreateRenderer(const Options& o);
    bool fullscreen_ = false;
};
