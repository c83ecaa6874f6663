#pragma once
// A trigger collider: a box or a circle with an offset, switchable on and off, on one of the
// world's layers (which layers touch is the world's setting). The engine moves it to the object's
// world transform every frame, rotation included.
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    Collider2D() = default;
    Collider2D(Shape s, Vector2 sz, Vector2 off = {}) : shape(s), size(sz), offset(off) {}
    ~Collider2D() override;

    Shape shape = Shape::Box;
    Vector2 size{1, 1};  // box width and height; a circle's diameter is size.x
    Vector2 offset;       // in the object's local units
    int layer = 0;        // 0 .. Physics2D::kLayers - 1

    static Collider2D* Box(class Object* o, Vector2 size, Vector2 offset = {});
    static Collider2D* Circle(class Object* o, float radius, Vector2 offset = {});

    bool Overlaps(const Collider2D& other) const;  // the shapes as last placed in the world
    bool Contains(Vector2 world) const;

private:
    friend class Physics2D;
    // Where the last step placed it: centre, half extents (a circle's radius in x) and the box's
    // axes; its entry number (0 while out of the world), and where the world keeps it.
    Vector2 centre_;
    Vector2 half_;
    float cos_ = 1, sin_ = 0;
    bool aligned_ = true;
    uint64_t entry_ = 0;
    int listLayer_ = -1;       // the layer list it is in, -1 while out of the world
    uint32_t listIndex_ = 0;   // its place in that list
    uint32_t registryIndex_ = 0;
};
