/*
 * Decides before each frame whether the window keeps its old picture while new sprites are made,
 * walking the scene again only when the hierarchy changed or something was still unmade.
 */
#include "platform/FirstSightHold.h"

#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/backend/Renderer.h"

bool FirstSightHold::Check(Engine& engine, Renderer& renderer, size_t uploaded) {
    const bool changed = Object::HierarchyEpoch() != epoch_;
    if (!changed && !holding_) return false;
    epoch_ = Object::HierarchyEpoch();
    // Held, nothing has stepped: once a walk found all made, only the uploads are left to wait for.
    if (changed || !allMade_) allMade_ = renderer.PrepareFirstSight(engine, enabled) == 0;
    const Clock::time_point now = Clock::now();
    if (!holding_) start_ = now;
    const double held = std::chrono::duration<double>(now - start_).count();
    const bool wasHolding = holding_;
    // Uploads can prolong a hold but not start one; start_ was reset above unless already holding,
    // so a new hold begins at 0 seconds.
    holding_ = enabled && (!allMade_ || (wasHolding && uploaded > 0)) && held < kMostSeconds && !Input::Busy();
    if (holding_) ++frames_;
    if (wasHolding && !holding_) {
        last_ = {frames_, held * 1000.0, !allMade_};
        frames_ = 0;
    }
    return holding_;
}
