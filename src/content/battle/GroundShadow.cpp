/*
 * Lays a flattened sprite under its owner and derives its place, size and opacity from how high
 * the owner's feet are; AddGroundShadow builds the sprite and component, then runs Follow once so
 * the shadow is right before the first Update.
 */
#include "content/battle/GroundShadow.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

namespace content {

void GroundShadow::Follow() {
    if (!shadow) return;
    const Vector3 at = gameObject->position();
    const float feetY = at.y + feet;
    // Below the ground line (a low dive) the shadow stays under the feet.
    const float groundY = std::min(kGround, feetY - 0.05f);
    const float height = std::max(0.0f, feetY - groundY);
    // Feet 1.5 above groundY give k = 1 - 0.6 * 0.5 = 0.7; from kFade upwards k stays at 0.4, so
    // the shadow never vanishes.
    const float k = 1.0f - 0.6f * std::clamp(height / kFade, 0.0f, 1.0f);
    Object* o = shadow->gameObject;
    o->SetPosition({at.x, groundY, at.z});
    shadow->size = {width * k, width * 0.22f * k};
    shadow->color.a = 0.8f * k;
}

GroundShadow* AddGroundShadow(Object* root, float feet, float width, int order) {
    Object* o = CreateObject("Shadow", root);
    auto* shadow = root->AddComponent<GroundShadow>();
    shadow->feet = feet;
    shadow->width = width;
    shadow->shadow = o->AddComponent<SpriteRenderer>("fx_shadow", Vector2(width, width * 0.22f), order);
    shadow->Follow();
    return shadow;
}

}  // namespace content
