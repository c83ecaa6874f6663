/*
 * Averages luminance over a grid: each pixel's channels go through a table to linear light, are
 * weighted into one value and added to the cell the pixel falls in, and the sums are divided by
 * the pixel counts at the end.
 */
#include "app/FrameLuma.h"

#include <array>
#include <cmath>

namespace {
// sRGB's 8-bit values to linear light, once.
const std::array<float, 256>& Linear() {
    static const std::array<float, 256> table = [] {
        std::array<float, 256> t{};
        for (int i = 0; i < 256; ++i) {
            const float c = float(i) / 255.0f;
            t[size_t(i)] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
        }
        return t;
    }();
    return table;
}
}  // namespace

std::vector<float> FrameLuma(const std::vector<uint32_t>& argb, int width, int height, int cols, int rows) {
    std::vector<double> sum(size_t(cols) * size_t(rows), 0.0);
    std::vector<int> count(sum.size(), 0);
    const auto& lin = Linear();
    for (int y = 0; y < height; ++y) {
        // Integer division maps pixels to cells: with height 720 and 9 rows, y = 79 gives row 0
        // and y = 80 gives row 1.
        const size_t row = size_t(y) * size_t(rows) / size_t(height);
        for (int x = 0; x < width; ++x) {
            const uint32_t p = argb[size_t(y) * size_t(width) + size_t(x)];
            const float l = 0.2126f * lin[(p >> 16) & 0xFF] + 0.7152f * lin[(p >> 8) & 0xFF] + 0.0722f * lin[p & 0xFF];
            const size_t cell = row * size_t(cols) + size_t(x) * size_t(cols) / size_t(width);
            sum[cell] += l;
            ++count[cell];
        }
    }
    std::vector<float> out(sum.size());
    // A grid finer than the frame leaves cells without pixels; they read 0 instead of dividing by
    // zero.
    for (size_t i = 0; i < sum.size(); ++i) out[i] = count[i] ? float(sum[i] / count[i]) : 0.0f;
    return out;
}
