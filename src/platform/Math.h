/*
 * Does plain arithmetic on positions, colours and rectangles, with everything inline. Operators
 * return new values, except +=, which changes its left side. Vectors and rectangles default to
 * zero, but a colour defaults to opaque white. Equality is exact, with no tolerance for rounding.
 */
#pragma once
// Small value types shared by every layer: vectors in world units or canvas pixels, colours, rects.
#include <cmath>

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr bool operator==(const Vector3&) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
    // Moves current toward target by at most maxStep, never overshooting.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
        Vector3 d = target - current;
        float len = d.Length();
        // Covers a target within reach and also avoids dividing by zero below, even when maxStep
        // is negative and the points coincide.
        if (len <= maxStep || len == 0.0f) return target;
        // Scales the difference to length maxStep: from 0 toward x = 10 with step 4, the factor is
        // 0.4 and the result is x = 4.
        return current + d * (maxStep / len);
    }
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // 0xRRGGBB with an alpha in [0, 1].
    static constexpr Color Hex(unsigned rgb, float a = 1) {
        // Each byte is shifted down, masked and scaled to 0..1: 0xFF8000 gives r = 1, g = 128/255
        // (about 0.502) and b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
    }
};

// Canvas-pixel rectangle: origin top-left, y pointing down.
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // All four edges count as inside, so a point on the border shared by two touching rectangles
    // is in both.
    bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    Vector2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};
