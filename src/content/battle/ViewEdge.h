#pragma once
// Keeps a battle marker where the visible view puts it, following the window's shape: just
// beyond the right or left edge (where bosses, pickups and the hero enter), or, for a point
// authored on the 16:9 view, at the same place of the bosses' side of a wider or narrower view.
#include "platform/Component.h"

namespace content {

class ViewEdge : public Component {
public:
    enum class Mode { BeyondRight, BeyondLeft, BossSide };
    Mode mode = Mode::BeyondRight;
    float value = 0;  // beyond an edge: the distance past it; BossSide: x on the 16:9 view

    void Awake() override { Place(); }
    void Update() override { Place(); }
    void Place();

    // The bosses' side runs from x = 1 to kBossMargin short of the right edge.
    static constexpr float kBossSideStart = 1.0f;
    static constexpr float kBossMargin = 0.7f;
    static constexpr float kHalfWidth16x9 = 4.8f;
    static float BossSideX(float x16x9, float halfWidth);
};

ViewEdge* KeepAtViewEdge(class Object* marker, ViewEdge::Mode mode, float value);

}  // namespace content
