/*
 * Owns an SDL window with its renderer, shows frames through them and reads frames back as pixels
 * or PNG files. Starting has a fixed order: StartVideo, MakeWindow, a renderer put into renderer_,
 * then Finish, which records what kind it is and fits the canvas. With keepFrames_ set, BeginFrame
 * turns drawing to the texture kept_, and Present copies that to the window so that PresentAgain
 * can repeat it. SaveScreenshot and ReadFrame both draw through DrawOffscreen, which makes and
 * destroys a texture of its own.
 */
#include "platform/sdl/SdlVideo.h"
// Sections: start, presents, screenshots.

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

// ---------------------------------------------------------------- start

SdlVideo::~SdlVideo() {
    // Released in the reverse order of making, since the texture belongs to the renderer and the
    // renderer draws into the window. The checks cover a start that stopped part-way: after a
    // failed MakeWindow only initialised_ is set.
    if (kept_) SDL_DestroyTexture(kept_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initialised_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlVideo::StartVideo(std::string* error) {
    // SDL reads this hint when a texture is created, so it is set before there are any; "1" asks
    // for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        *error = std::string("cannot start the video: ") + SDL_GetError();
        return false;
    }
    initialised_ = true;
    return true;
}

bool SdlVideo::MakeWindow(const std::string& title, int w, int h, unsigned flags, std::string* error) {
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) *error = std::string("cannot open the window: ") + SDL_GetError();
    return window_ != nullptr;
}

void SdlVideo::MakeSoftwareRenderer(const std::string& why) {
    why_ = "software renderer: " + why;
    // On X11 the window surface would otherwise be presented through OpenGL itself.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A null result is not reported here; Finish finds it and fills in the error. The target
    // texture flag is needed because DrawOffscreen renders into a texture.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

bool SdlVideo::Finish(std::string* error) {
    if (!renderer_) {
        *error = std::string("cannot create the renderer: ") + SDL_GetError();
        return false;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer reports PRESENTVSYNC, yet its presents never wait for the display:
    // trusted, the window loop ran 400 to 500 frames a second.
    vsync_ = !software_ && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    // SDL's default for fills and lines is no blending, which would write translucent colours as
    // if they were opaque.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    FollowWindow();
    return true;
}

SDL_Surface* SdlVideo::softwareSurface() const { return software_ && window_ ? SDL_GetWindowSurface(window_) : nullptr; }

void SdlVideo::OutputSize(int* width, int* height) const {
    *width = *height = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, width, height);
}

int SdlVideo::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A rate outside 24 to 360, including the 0 SDL gives for an unknown one, becomes 60, so the
    // result is never zero: 144 is returned as it is, 1000 gives 60. A failed display lookup is
    // negative and falls back to display 0.
    if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 360)
        return mode.refresh_rate;
    return 60;
}

// ---------------------------------------------------------------- presents

void SdlVideo::BeginFrame() {
    if (!keepFrames_ || !renderer_) return;
    int w = 0, h = 0, tw = 0, th = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (kept_) SDL_QueryTexture(kept_, nullptr, nullptr, &tw, &th);
    // The texture has to match the output pixel for pixel. When the window grows from 1280x720 to
    // 1920x1080 the old one is dropped and a new one made; at an unchanged size it is reused.
    if (kept_ && (tw != w || th != h)) {
        SDL_DestroyTexture(kept_);
        kept_ = nullptr;
    }
    if (!kept_) kept_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Until Present the texture holds an unfinished frame, which PresentAgain must not show.
    keptValid_ = false;
    // With no texture the target stays the window and Present takes its plain path.
    if (!kept_) return;
    // Drawn at the window's own scale, so every sprite is made at the pixels it covers.
    float sx = 1, sy = 1;
    // A texture target starts with a scale of its own, so the window's scale is read before the
    // switch and set again after it.
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_SetRenderTarget(renderer_, kept_);
    SDL_RenderSetScale(renderer_, sx, sy);
}

void SdlVideo::Present() {
    if (!renderer_) return;
    // The target shows whether BeginFrame really redirected this frame. Drawing returns to the
    // window before the copy, and keptValid_ is set first because PresentAgain shows nothing
    // without it.
    if (keepFrames_ && kept_ && SDL_GetRenderTarget(renderer_) == kept_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        keptValid_ = true;
        PresentAgain();
        return;
    }
    SDL_RenderPresent(renderer_);
}

void SdlVideo::PresentAgain() {
    if (!renderer_) return;
    if (keepFrames_) {
        if (!keptValid_) return;  // nothing kept to show
        // Without blending the copy replaces whatever the back buffer holds, so no earlier frame
        // shows through translucent pixels.
        SDL_SetTextureBlendMode(kept_, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer_, kept_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// ---------------------------------------------------------------- screenshots

// One frame drawn into a texture of the canvas's size and read back.
SDL_Surface* SdlVideo::DrawOffscreen(const std::function<void()>& draw, std::string* error, float scale) {
    // Rounded and kept to at least one pixel, as a texture cannot be empty: a 1920x1080 canvas
    // gives 960x540 at scale 0.5 and 1x1 at 0.0001.
    const int w = std::max(1, int(std::lround(float(Screen::width) * scale)));
    const int h = std::max(1, int(std::lround(float(Screen::height) * scale)));
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target) {
        *error = std::string("cannot create the screenshot canvas: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (pixels) {
        SDL_SetRenderTarget(renderer_, target);
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        if (scale != 1) SDL_RenderSetScale(renderer_, scale, scale);
        draw();
        if (scale != 1) SDL_RenderSetScale(renderer_, sx, sy);
        // SDL reads from the current target, so this has to happen before the target goes back to
        // the window.
        const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels->pixels, pixels->pitch) == 0;
        SDL_SetRenderTarget(renderer_, nullptr);
        if (!read) {
            *error = std::string("cannot read the frame: ") + SDL_GetError();
            SDL_FreeSurface(pixels);
            pixels = nullptr;
        }
    } else {
        *error = std::string("cannot allocate the screenshot: ") + SDL_GetError();
    }
    SDL_DestroyTexture(target);
    return pixels;
}

bool SdlVideo::SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error) {
    if (path.empty()) {
        *error = "screenshot needs a file name";
        return false;
    }
    SDL_Surface* pixels = DrawOffscreen(draw, error);
    bool ok = pixels != nullptr;
    if (ok) {
        std::error_code ec;
        auto parent = std::filesystem::path(path).parent_path();
        // A failure here is left in ec unchecked, because the write below then fails and reports
        // it. A bare file name has no parent to make.
        if (!parent.empty()) std::filesystem::create_directories(parent, ec);
        ok = IMG_SavePNG(pixels, path.c_str()) == 0;
        if (!ok) *error = "cannot write " + path + ": " + SDL_GetError();
        // The PNG writer does not see a short write (a full disk): read the file back to be sure.
        if (ok) {
            SDL_Surface* back = IMG_Load(path.c_str());
            // back is null when the file does not decode, so that is tested before the sizes.
            // Pixel values are not compared.
            ok = back && back->w == pixels->w && back->h == pixels->h;
            if (!ok) *error = "cannot write " + path + ": the file on disk is incomplete";
            if (back) SDL_FreeSurface(back);
        }
    }
    if (pixels) SDL_FreeSurface(pixels);
    return ok;
}

bool SdlVideo::ReadFrame(const std::function<void()>& draw, float scale, std::vector<uint32_t>* out, int* width,
                         int* height, std::string* error) {
    SDL_Surface* pixels = DrawOffscreen(draw, error, scale);
    if (!pixels) return false;
    *width = pixels->w;
    *height = pixels->h;
    out->resize(size_t(pixels->w) * size_t(pixels->h));
    for (int y = 0; y < pixels->h; ++y) {
        // The pitch is a row's length in bytes and may include padding, so rows are found by pitch
        // and packed without gaps: at a width of 100, row 2 starts at index 200 of out.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels->pixels) + size_t(y) * size_t(pixels->pitch));
        std::copy(row, row + pixels->w, out->begin() + std::ptrdiff_t(size_t(y) * size_t(pixels->w)));
    }
    SDL_FreeSurface(pixels);
    return true;
}
