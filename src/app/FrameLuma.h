#pragma once
// A drawn frame as the flash measure sees it: the mean relative luminance (0 black to 1 white,
// from linear sRGB) of each cell of a cols x rows grid laid over the frame.
#include <cstdint>
#include <vector>

std::vector<float> FrameLuma(const std::vector<uint32_t>& argb, int width, int height, int cols, int rows);
