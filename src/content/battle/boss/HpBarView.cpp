/*
 * Copies an Image's fill to a sprite: at half of 0.8 the sprite is 0.4 wide, centred at -0.2.
 */
#include "content/battle/boss/HpBarView.h"

#include <algorithm>

#include "platform/Graphic.h"
#include "platform/Object.h"
#include "platform/SpriteRenderer.h"

void HpBarView::Update() {
    if (!fill || !sprite) return;
    float f = std::clamp(fill->fillAmount, 0.0f, 1.0f);
    sprite->size.x = width * f;
    gameObject->localPosition.x = -width * (1 - f) * 0.5f;
}
