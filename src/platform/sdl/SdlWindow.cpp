#include "platform/sdl/SdlWindow.h"
// Sections: opening, the renderer's choice, the window's size.

#include <SDL2/SDL.h>

#include <filesystem>

// ---------------------------------------------------------------- opening

bool SdlWindow::Open(const Options& o, std::string* error) {
    insets_ = o.safeArea;
    if (!StartVideo(error)) return false;
    Screen::SetWindow(o.width, o.height, o.safeArea);
    if (!MakeWindow(o.title, o.width, o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI, error)) return false;
    CreateRenderer(o);
    if (!Finish(error)) return false;
#ifndef __EMSCRIPTEN__  // the page shows the canvas between frames by itself
    keepFrames_ = !software();
#endif
    return true;
}

// ---------------------------------------------------------------- the renderer's choice

#ifndef __EMSCRIPTEN__
namespace {
bool AnyRenderNode() {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}
}  // namespace
#endif

std::string SdlWindow::SoftwareRasteriser(SDL_Renderer* gl) {
    SDL_RendererInfo info{};
    if (!gl || SDL_GetRendererInfo(gl, &info) != 0 || std::string(info.name).rfind("opengl", 0) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    const std::string text = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(cpu) != std::string::npos) return text;
    return {};
}

// A GPU renderer where a GPU draws it; SDL's software renderer into the window surface where
// OpenGL would be rasterised on the processor anyway, or where asked.
void SdlWindow::CreateRenderer(const Options& o) {
#ifdef __EMSCRIPTEN__
    const bool automatic = false, noNode = false;  // the page's canvas is WebGL's to choose
#else
    const bool automatic = o.drawing == Drawing::Automatic;
    const bool noNode = automatic && !AnyRenderNode();
#endif
    if (o.drawing == Drawing::Software) return MakeSoftwareRenderer("asked for (--renderer software)");
    if (noNode) return MakeSoftwareRenderer("no GPU render node in /dev/dri");
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (o.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
    renderer_ = SDL_CreateRenderer(window_, -1, flags);
    const std::string cpu = automatic ? SoftwareRasteriser(renderer_) : "";
    if (!cpu.empty()) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        return MakeSoftwareRenderer("OpenGL here is " + cpu + ", rasterised on the processor");
    }
    if (!renderer_) return MakeSoftwareRenderer(std::string("no GPU renderer (") + SDL_GetError() + ")");
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    why_ = std::string(info.name) + " renderer";
}

// ---------------------------------------------------------------- the window's size

void SdlWindow::FollowWindow() {
    if (!window_ || !renderer_) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    Screen::SetWindow(w, h, insets_);
    // The canvas has the window's shape, so the logical size scales it without bars.
    SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
}

void SdlWindow::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    SDL_SetWindowSize(window_, width, height);
    FollowWindow();
}

void SdlWindow::ToggleFullscreen() {
    if (!window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    FollowWindow();
}
