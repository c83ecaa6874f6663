#include "platform/sdl/SdlVideo.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/Engine.h"

SdlVideo::~SdlVideo() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideo::Open(const Options& o, std::string* error) {
    headless_ = o.headless;
    headlessWidth_ = std::max(1, o.width);
    headlessHeight_ = std::max(1, o.height);
    insets_ = o.safeArea;
    if (headless_) {
        // Offscreen picks EGL and costs ~60 ms; dummy + software draws the same pixels in ~3 ms.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start the video: ") + SDL_GetError();
        return false;
    }
    initialised_ = true;
    Screen::SetWindow(o.width, o.height, o.safeArea);
    // Headless, the window is the canvas itself: nobody sees it, screenshots draw the canvas.
    int w = headless_ ? Screen::width : o.width, h = headless_ ? Screen::height : o.height;
    Uint32 flags = headless_ ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        *error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    Uint32 rflags = headless_ ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (!headless_ && o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    rflags |= SDL_RENDERER_TARGETTEXTURE;
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_ && !headless_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        *error = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    FollowWindow();
    return true;
}

void SdlVideo::FollowWindow() {
    if (!window_ || !renderer_) return;
    if (headless_) {
        Screen::SetWindow(headlessWidth_, headlessHeight_, insets_);
    } else {
        int w = 0, h = 0;
        SDL_GetWindowSize(window_, &w, &h);
        Screen::SetWindow(w, h, insets_);
    }
    // The canvas has the window's shape, so the logical size scales it without bars.
    SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
}

void SdlVideo::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    if (headless_) {
        headlessWidth_ = width;
        headlessHeight_ = height;
        Screen::SetWindow(width, height, insets_);
        SDL_SetWindowSize(window_, Screen::width, Screen::height);
    } else {
        SDL_SetWindowSize(window_, width, height);
    }
    FollowWindow();
}

void SdlVideo::ToggleFullscreen() {
    if (headless_ || !window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    FollowWindow();
}

void SdlVideo::Present() {
    if (renderer_) SDL_RenderPresent(renderer_);
}

bool SdlVideo::SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error) {
    if (path.empty()) {
        *error = "screenshot needs a file name";
        return false;
    }
    SDL_Texture* target =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, Screen::width, Screen::height);
    if (!target) {
        *error = std::string("cannot create the screenshot canvas: ") + SDL_GetError();
        return false;
    }
    SDL_Surface* pixels =
        SDL_CreateRGBSurfaceWithFormat(0, Screen::width, Screen::height, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = pixels != nullptr;
    if (ok) {
        SDL_SetRenderTarget(renderer_, target);
        draw();
        ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!ok) *error = std::string("cannot read the frame: ") + SDL_GetError();
    } else {
        *error = std::string("cannot allocate the screenshot: ") + SDL_GetError();
    }
    if (ok) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(pixels, path.c_str()) == 0;
        if (!ok) *error = "cannot write " + path + ": " + SDL_GetError();
        // The PNG writer does not see a short write (a full disk): read the file back to be sure.
        if (ok) {
            SDL_Surface* back = IMG_Load(path.c_str());
            ok = back && back->w == pixels->w && back->h == pixels->h;
            if (!ok) *error = "cannot write " + path + ": the file on disk is incomplete";
            if (back) SDL_FreeSurface(back);
        }
    }
    if (pixels) SDL_FreeSurface(pixels);
    SDL_DestroyTexture(target);
    return ok;
}
