#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

// What the UI draws: an image or a label. A graphic with raycastTarget blocks presses to
// whatever lies beneath it.
class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Fill { None, Horizontal, Vertical, Radial };
    Image() = default;
    explicit Image(std::string s, Color c = Color::White()) : sprite(std::move(s)) { color = c; }
    std::string sprite;       // sprite name; empty draws a flat rectangle in color
    float fillAmount = 1;     // 0..1 of the image shown, by fill
    Fill fill = Fill::None;
    bool preserveAspect = false;  // the sprite's shape, fitted inside the rect
    bool cover = false;           // the sprite's shape, filling the rect; what overflows is cut off
    // Nine-sliced: this much of each edge of the sprite's view box is drawn unstretched (corners
    // as drawn, edges stretched along their length only), so a panel of any size keeps smooth
    // round corners. 0 stretches the whole sprite.
    float slice = 0;
    // A see-through layer over the whole screen behind a modal panel. Stacked panels share one:
    // of the shades shown in a frame only the topmost is drawn (each costs a blend of every pixel).
    bool screenShade = false;
};

class Label : public Graphic {
public:
    enum class Align { Left, Center, Right };
    Label() { raycastTarget = false; }
    explicit Label(std::string t, int size = 32, Align a = Align::Center) : text(std::move(t)), fontSize(size), align(a) {
        raycastTarget = false;
    }
    std::string text;
    int fontSize = 32;  // canvas pixels
    Align align = Align::Center;
    bool bold = true;
    bool outline = true;  // dark outline so the text reads on any background
    bool wrap = false;    // too long for its box: broken into lines at spaces (else shrunk to fit)
};
