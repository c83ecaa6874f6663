/*
 * Draws one sprite name at start for all non-null pieces; an empty list leaves them unchanged.
 */
#include "battle/BackgroundController.h"

#include "platform/Random.h"
#include "platform/SpriteRenderer.h"

void BackgroundController::Start() {
    if (listSpriteBG.empty()) return;
    const int a = Random::Range(0, static_cast<int>(listSpriteBG.size()));
    for (SpriteRenderer* r : bg)
        if (r) r->sprite = listSpriteBG[a];
}
