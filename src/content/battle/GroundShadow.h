#pragma once
// A soft shadow on the ground under a fighter or a boss: it stays on the ground line below its
// owner, smaller and fainter the higher the owner flies, so a figure reads as standing in the
// field rather than pasted over it.
#include "platform/Component.h"
#include "platform/Math.h"

class Object;
class SpriteRenderer;

namespace content {

class GroundShadow : public Component {
public:
    float feet = 0;      // the owner's feet below (negative) or above its root, world units
    float width = 0.8f;  // the shadow's width with the feet on the ground
    SpriteRenderer* shadow = nullptr;

    void Update() override { Follow(); }
    void Follow();

    // The ground line of the battle's near strip, and how high a figure flies before its shadow is faintest.
    static constexpr float kGround = -1.2f;
    static constexpr float kFade = 3.0f;
};

// Adds the shadow to a figure's root, drawn under the figure (order).
GroundShadow* AddGroundShadow(Object* root, float feet, float width, int order);

}  // namespace content
