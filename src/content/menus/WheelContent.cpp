/*
 * Converts between disc angles and the eight 45 degree segments, fills a SpinManager from the
 * wheel's tables, and keeps the icons placed as the disc turns.
 */
#include "content/menus/WheelContent.h"

#include <cmath>

#include "content/menus/MenuKit.h"
#include "menus/SpinManager.h"

namespace content::menus {

// Segment 1 is centred at 45, so its stops run from 29 up to, but not including, 61.
int MinStop(int segment) { return segment * 45 - 22 + kStopMargin; }
int MaxStop(int segment) { return segment * 45 + 22 - kStopMargin; }

int WheelSegmentAt(float angle) {
    // Half a segment is added so that edges fall on multiples of 45: 350 becomes 12.5, segment 0,
    // and -30 becomes 352.5, segment 7. The final % 8 catches a sum that rounds up to 360.
    float a = std::fmod(angle + 22.5f, 360.0f);
    if (a < 0) a += 360.0f;
    return static_cast<int>(a / 45.0f) % 8;
}

void DressWheel(SpinManager& spin) {
    for (size_t i = 0; i < kWheel.size(); ++i) {
        spin.idReward[i] = kWheel[i].kind;
        spin.AmountReward[i] = kWheel[i].amount;
        spin.RewardSprite[i] = CurrencyIcon(kWheel[i].kind);
        spin.minCornor[i] = MinStop(static_cast<int>(i));
        spin.maxCornor[i] = MaxStop(static_cast<int>(i));
        spin.CornorSpin[i] = kCornorSpin[i];
        spin.SpeedDefault[i] = kSpeedDefault[i];
    }
}

void WheelIconRing::Update() { Place(); }

void WheelIconRing::Place() {
    constexpr float kDegToRad = 3.14159265f / 180.0f;
    const float turned = gameObject->localRotation;
    for (size_t i = 0; i < icons.size(); ++i) {
        const float a = (static_cast<float>(i) * 45.0f - turned) * kDegToRad;  // clockwise from the top
        // Canvas y grows downward, so the minus puts angle 0 at the top.
        icons[i]->localPosition = {radius * std::sin(a), -radius * std::cos(a), 0};
    }
}

}  // namespace content::menus
