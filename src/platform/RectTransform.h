#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Where a UI object stands on the canvas. The anchor is a point of the parent's rectangle
// (0..1, y down); the object's localPosition x, y is the offset from it in canvas pixels (y down);
// the pivot is the point of this rectangle placed there. localScale scales the size.
class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(Vector2 anchor_, Vector2 size_, Vector2 pivot_ = {0.5f, 0.5f})
        : anchor(anchor_), size(size_), pivot(pivot_) {}
    Vector2 anchor{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    bool stretch = false;  // fill the parent's rectangle (size is then an inset margin)

    Rect ScreenRect() const;  // canvas pixels
    static Rect ScreenRectOf(const class Object* o);  // the canvas when o has no rect
};
