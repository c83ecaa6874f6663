#pragma once
// Scales a panel down, never up, so a card drawn for the wide shapes fits a 4:3 screen or the
// room a notch leaves; everything inside it scales along. Each frame it looks at the parent's
// area, so a window that changes shape is followed.
#include "platform/Component.h"
#include "platform/Math.h"

namespace ui {

class FitToArea : public Component {
public:
    Vector2 need{0, 0};  // the panel's own size plus the margin it wants, in canvas pixels
    void Awake() override { Fit(); }
    void Update() override { Fit(); }
    void Fit();
};

}  // namespace ui
