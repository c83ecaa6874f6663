/*
 * Runs the video backend without a display: Screen turns the window shape asked for into the
 * canvas size, and the hidden window and renderer follow that size. Until Open has made the
 * window, Resize and FollowWindow do nothing.
 */
#include "platform/sdl/OffscreenVideo.h"

#include <SDL2/SDL.h>

#include <algorithm>

bool OffscreenVideo::Open(int width, int height, Insets safeArea, std::string* error) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    insets_ = safeArea;
    // SDL reads the driver hints as it starts, so they are set before StartVideo.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    if (!StartVideo(error)) return false;
    // The window is the canvas itself: nobody sees it, screenshots draw the canvas.
    Screen::SetWindow(width_, height_, insets_);
    if (!MakeWindow("Ki Clash", Screen::width, Screen::height, SDL_WINDOW_HIDDEN, error)) return false;
    MakeSoftwareRenderer("headless");
    return Finish(error);
}

void OffscreenVideo::FollowWindow() {
    if (!window_ || !renderer_) return;
    Screen::SetWindow(width_, height_, insets_);
    SDL_RenderSetLogicalSize(renderer_, Screen::width, Screen::height);
}

void OffscreenVideo::Resize(int width, int height) {
    if (!window_ || width <= 0 || height <= 0) return;
    width_ = width;
    height_ = height;
    Screen::SetWindow(width, height, insets_);
    // Screen's size, not the one asked for, so SetWindow comes first.
    SDL_SetWindowSize(window_, Screen::width, Screen::height);
    FollowWindow();
}
