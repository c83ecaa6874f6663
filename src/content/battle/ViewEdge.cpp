/*
 * Positions a marker relative to the camera's actual half width instead of a fixed x.
 * KeepAtViewEdge sets the mode and value before calling Place, which depends on both.
 */
#include "content/battle/ViewEdge.h"

#include "platform/Camera.h"
#include "platform/Object.h"

namespace content {

float ViewEdge::BossSideX(float x, float half) {
    const float authored = kHalfWidth16x9 - kBossMargin - kBossSideStart;
    const float now = half - kBossMargin - kBossSideStart;
    // Stretches distances from kBossSideStart, which itself stays put; at the 16:9 half width the
    // ratio is 1 and x comes back unchanged.
    return kBossSideStart + (x - kBossSideStart) * now / authored;
}

void ViewEdge::Place() {
    const Camera* cam = Camera::main;
    if (!cam || !cam->gameObject) return;  // no view: the authored place stands
    const float centre = cam->gameObject->position().x, half = cam->HalfWidth();
    float x = 0;
    switch (mode) {
        case Mode::BeyondRight: x = centre + half + value; break;
        case Mode::BeyondLeft: x = centre - half - value; break;
        case Mode::BossSide: x = centre + BossSideX(value, half); break;
    }
    const Vector3 at = gameObject->position();
    // Writes only on a change, and keeps the marker's own y and z.
    if (at.x != x) gameObject->SetPosition({x, at.y, at.z});
}

ViewEdge* KeepAtViewEdge(Object* marker, ViewEdge::Mode mode, float value) {
    auto* edge = marker->AddComponent<ViewEdge>();
    edge->mode = mode;
    edge->value = value;
    edge->Place();
    return edge;
}

}  // namespace content
