#pragma once
// A video backend. Implements:
//   [x] a canvas of the window's shape: Screen follows the window (or the headless shape)
//   [x] Resize (the driver turning the device), FollowWindow (the window changed), fullscreen
//   [x] safe-area insets in window pixels
//   [x] Present, whether it waits for the display (vsync) and the display's rate
//   [x] PresentAgain: the frame shown last shown once more (a held frame keeps the display fed)
//   [x] a screenshot: one frame drawn offscreen at the canvas's size, written as a PNG, or its
//       pixels handed back (the flash measure reads them)
//   [x] whether frames are drawn in software (the renderer skips what a picture hides)
//   [x] whether what was presented stays shown until the next present (a frame at rest is
//       then not drawn again)
// Backends: SdlWindow (sdl/, a desktop window or the page's canvas), OffscreenVideo (sdl/,
// headless: no window is shown).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Screen.h"

class Video {
public:
    virtual ~Video() = default;
    virtual void Resize(int width, int height) = 0;
    virtual void FollowWindow() = 0;
    virtual void ToggleFullscreen() = 0;
    virtual void SetSafeArea(Insets insets) = 0;
    virtual void BeginFrame() {}  // before a frame is drawn
    virtual void Present() = 0;
    virtual void PresentAgain() = 0;
    virtual bool SaveScreenshot(const std::string& path, const std::function<void()>& draw, std::string* error) = 0;
    // The frame draw() draws, at `scale` of the canvas's size, as 0xAARRGGBB pixels row by row;
    // *width and *height say the size read.
    virtual bool ReadFrame(const std::function<void()>& draw, float scale, std::vector<uint32_t>* pixels, int* width,
                           int* height, std::string* error) = 0;
    virtual void OutputSize(int* width, int* height) const = 0;  // pixels a frame is drawn at
    virtual bool software() const = 0;
    virtual bool keepsShownFrame() const { return false; }
    virtual bool vsync() const = 0;
    virtual int refreshRate() const = 0;
    virtual const std::string& why() const = 0;  // how it draws, said at start
};
