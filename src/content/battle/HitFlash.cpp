/*
 * Polls the health once per Update and compares it with the last reading; a drop starts a timed
 * tint, and the first reading is only recorded.
 */
#include "content/battle/HitFlash.h"

#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "platform/Time.h"

void HitFlash::Update() {
    if (!body || !health) return;
    const int32_t now = health();
    if (seen_ && now < last_) {
        // A hit during a flash restarts the timer only; reading the colour then would save the
        // tint as the base.
        if (left_ <= 0) base_ = body->color;  // the colour to come back to, taken before the first flash
        left_ = seconds;
        if (animator && animator->state() == idleState) animator->SetTrigger(hitTrigger);
    }
    seen_ = true;
    last_ = now;
    if (left_ <= 0) return;
    left_ -= Time::deltaTime;
    if (left_ > 0) {
        body->color = {tint.r * base_.r, tint.g * base_.g, tint.b * base_.b, base_.a};
    } else {
        body->color = base_;
    }
}
