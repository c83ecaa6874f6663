#pragma once
// The size an SVG file declares: its <svg> element's width and height, else its viewBox's.
// Only the start tag is read (the first few KB), tokenised as XML attributes: quoted with ' or
// ", any spacing, "px" or no unit. SDL_image parses the whole file to rasterise it but says
// nothing of its size without rasterising it at that size.
#include <string>

#include "platform/Math.h"

class SvgHeader {
public:
    // {0, 0} when the file is missing or holds no <svg> element; {256, 256} when it declares no size.
    static Vector2 SizeOf(const std::string& path);
    static Vector2 SizeOfText(const std::string& head);  // the same from the file's first bytes
};
