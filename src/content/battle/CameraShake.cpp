#include "content/battle/CameraShake.h"

#include <algorithm>
#include <cmath>

#include "battle/Battle.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "profile/GameManager.h"
#include "profile/Settings.h"

namespace content {

void CameraShake::Start() { rest_ = gameObject->localPosition; }

void CameraShake::Update() {
    const float asked = battle ? battle->TakeShake() : 0.0f;
    const bool allowed = settings ? settings->ShakeAllowed() : GameManager::HasProfile() && GameManager::ScreenShake();
    if (asked > 0 && allowed && asked >= strength_ * (left_ / kSeconds)) {
        strength_ = asked;
        left_ = kSeconds;
        phase_ = 0;
    }
    if (left_ <= 0) return;
    if (Time::deltaTime <= 0) {  // a stopped game stands still; the rest of the shake waits
        gameObject->localPosition = rest_;
        return;
    }
    left_ -= Time::deltaTime;
    phase_ += Time::deltaTime;
    if (left_ <= 0) {
        strength_ = 0;
        gameObject->localPosition = rest_;
        return;
    }
    // Two sines of unrelated rates: no random draw, so the battle's own draws stay as they were.
    const float k = kAmplitude * strength_ * (left_ / kSeconds);
    gameObject->localPosition = rest_ + Vector3(k * std::sin(phase_ * 97.0f), k * std::sin(phase_ * 83.0f + 1.3f), 0);
}

}  // namespace content
