#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// Where a UI object stands on the canvas, in canvas pixels with y down. The anchors are two
// points of the parent's rectangle (0..1): equal, they pin the object to one point (a corner,
// an edge's middle, the centre); apart, the object spans the part between them and stretches with
// the parent. size is added to that span (the whole size when the anchors meet); localPosition
// x, y moves the pivot away from its anchored place; localScale scales the result and, as in the
// usual engines, everything inside it.
// Children of a canvas lay out inside the screen's safe area, so buttons and text keep clear of a
// notch; a rect that covers the screen (backdrops, shades) takes the whole canvas wherever it is.
class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(Vector2 anchor_, Vector2 size_, Vector2 pivot_ = {0.5f, 0.5f})
        : anchorMin(anchor_), anchorMax(anchor_), size(size_), pivot(pivot_) {}
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
    bool stretch = false;         // shorthand for anchors 0..1 with size an inset margin each side
    bool coverScreen = false;  // the whole canvas, insets included, whatever the parent

    void SetAnchor(Vector2 a) { anchorMin = anchorMax = a; }
    // Fills the parent, margin pixels in from each edge.
    void Fill(float margin = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {-2 * margin, -2 * margin};
    }

    Rect ScreenRect() const;  // canvas pixels
    static Rect ScreenRectOf(const class Object* o);  // the canvas when o has no rect
    static Vector2 UiScale(const class Object* o);     // o's scale times its ancestors'; 1 for none
};
