#pragma once
// A trigger collider: a box or a circle with an offset, switchable on and off. The engine moves
// its sensor body to the object's world transform every frame, rotation included.
#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;
class b2Fixture;

class Collider2D : public Component {
public:
    enum class Shape { Box, Circle };

    Collider2D() = default;
    Collider2D(Shape s, Vector2 sz, Vector2 off = {}) : shape(s), size(sz), offset(off) {}
    ~Collider2D() override;

    Shape shape = Shape::Box;
    Vector2 size{1, 1};  // box width and height; a circle's diameter is size.x
    Vector2 offset;       // in the object's local units

    static Collider2D* Box(class Object* o, Vector2 size, Vector2 offset = {});
    static Collider2D* Circle(class Object* o, float radius, Vector2 offset = {});

private:
    friend class Physics2D;
    b2Body* body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Vector2 builtSize_{-1, -1};
    Vector2 builtOffset_;
    Shape builtShape_ = Shape::Box;
};
