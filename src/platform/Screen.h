#pragma once
#include "platform/Math.h"

// Edges in window pixels (or canvas pixels, as the caller says) kept clear of buttons and text:
// a notch, rounded corners, a system bar.
struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
    bool operator==(const Insets&) const = default;
};

// The canvas: always 1080 reference pixels high and as wide as the window's shape makes it
// (1440 at 4:3, 1920 at 16:9, 2520 at 21:9), so nothing is letterboxed. The backend sets the
// window's size and safe-area insets; layouts and the camera read the canvas from here.
struct Screen {
    static constexpr int kReferenceHeight = 1080;
    static inline int width = 1920;  // canvas pixels
    static inline int height = kReferenceHeight;

    // The window's size and insets in window pixels. A window of no size keeps the last shape.
    static void SetWindow(int windowWidth, int windowHeight, Insets windowInsets = {});
    static void Reset();  // 1920 x 1080, no insets (tests)

    static Insets safeInsets() { return insets_; }  // canvas pixels
    static Rect SafeArea();                          // the canvas inside the insets
    static bool portrait() { return width < height; }
    static float CanvasPerWindowPixel() { return scale_; }

private:
    static inline Insets insets_{};
    static inline float scale_ = 1;
};
