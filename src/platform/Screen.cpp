/*
 * Fits a canvas of fixed height to the window's shape; SetWindow stores size, scale and insets,
 * and SafeArea works out its rectangle from them.
 */
#include "platform/Screen.h"

#include <algorithm>
#include <cmath>

void Screen::SetWindow(int windowWidth, int windowHeight, Insets in) {
    if (windowWidth <= 0 || windowHeight <= 0) return;
    scale_ = float(kReferenceHeight) / float(windowHeight);
    // A 2400 x 1200 window has scale 0.9 and gives width 2160; a very narrow one still gets 1.
    width = std::max(1, int(std::lround(double(windowWidth) * kReferenceHeight / windowHeight)));
    height = kReferenceHeight;
    // Insets wider than half the canvas would leave nothing to lay out in: keep a sliver.
    auto clampPair = [](float& a, float& b, float span) {
        a = std::max(0.0f, a);
        b = std::max(0.0f, b);
        const float room = span * 0.9f;
        if (a + b > room) {
            // Both shrink by one factor, keeping their ratio: 1200 and 1200 on 1920 become 864
            // each.
            const float k = room / (a + b);
            a *= k;
            b *= k;
        }
    };
    insets_ = {in.left * scale_, in.right * scale_, in.top * scale_, in.bottom * scale_};
    clampPair(insets_.left, insets_.right, float(width));
    clampPair(insets_.top, insets_.bottom, float(height));
}

void Screen::Reset() {
    width = 1920;
    height = kReferenceHeight;
    insets_ = {};
    scale_ = 1;
}

Rect Screen::SafeArea() {
    return {insets_.left, insets_.top, float(width) - insets_.left - insets_.right,
            float(height) - insets_.top - insets_.bottom};
}
