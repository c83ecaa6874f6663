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
    shapeWidth_ = std::max(1, o.width);
    shapeHeight_ = std::max(1, o.height);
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
    SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    return true;
}

void SdlVideo::ToggleFullscreen() {
    if (headless_ || !window_) return;
    fullscreen_ = !fullscreen_;
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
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
        if (SDL_Surface* framed = Letterboxed(pixels)) {
            SDL_FreeSurface(pixels);
            pixels = framed;
        }
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(pixels, path.c_str()) == 0;
        if (!ok) *error = "cannot write " + path + ": " + SDL_GetError();
    }
    if (pixels) SDL_FreeSurface(pixels);
    SDL_DestroyTexture(target);
    return ok;
}

// The canvas centred in a surface of the window's shape, black bars around it (nullptr: no bars).
SDL_Surface* SdlVideo::Letterboxed(SDL_Surface* canvas) const {
    int sw = shapeWidth_, sh = shapeHeight_;
    if (!headless_ && renderer_) SDL_GetRendererOutputSize(renderer_, &sw, &sh);
    if (sw <= 0 || sh <= 0) return nullptr;
    const double shape = double(sw) / sh, canvasShape = double(Screen::width) / Screen::height;
    int w = Screen::width, h = Screen::height;
    if (shape > canvasShape + 1e-3)
        w = int(std::lround(Screen::height * shape));
    else if (shape < canvasShape - 1e-3)
        h = int(std::lround(Screen::width / shape));
    else
        return nullptr;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, SDL_MapRGB(out->format, 0, 0, 0));
    SDL_Rect at{(w - Screen::width) / 2, (h - Screen::height) / 2, Screen::width, Screen::height};
    SDL_SetSurfaceBlendMode(canvas, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(canvas, nullptr, out, &at);
    return out;
}
