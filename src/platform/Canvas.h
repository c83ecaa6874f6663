#pragma once
#include "platform/Component.h"

// The root of a screen-space UI tree. Canvases draw above the world in sortingOrder, and within
// one canvas in hierarchy order (later siblings on top).
class Canvas : public Component {
public:
    Canvas() = default;
    explicit Canvas(int order) : sortingOrder(order) {}
    int sortingOrder = 0;
};
