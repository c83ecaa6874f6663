#pragma once
// The lucky wheel as drawn in sprite "wheel": segment i is centred i * 45 degrees clockwise from
// the top. The disc's rotation turns it counter-clockwise on screen, so at rotation z the segment
// under the pointer (at the top) is the one centred z degrees clockwise from the top.
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Object.h"

class SpinManager;

namespace content::menus {

struct WheelSegment {
    int kind;    // 0 coins, 1 gems, 2 beans, 3 extra turns
    int amount;
};

// In the artwork's colour order: gold, blue, pink, green, orange, ki blue, purple, white.
inline constexpr std::array<WheelSegment, 8> kWheel{{
    {0, 100}, {1, 1}, {3, 1}, {2, 2}, {0, 300}, {1, 3}, {2, 5}, {0, 500},
}};

// Extra rotation and starting speed (degrees per step) by power level 0, 2..7 (1 is never read).
inline constexpr std::array<int, 8> kCornorSpin{720, 720, 900, 1080, 1260, 1440, 1620, 1800};
inline constexpr std::array<int, 8> kSpeedDefault{12, 12, 14, 16, 18, 20, 22, 24};

// Stop angles stay clear of the segment edges by more than the final step (at most about 2.1
// degrees past the stop), so the wheel always rests inside the drawn segment.
inline constexpr int kStopMargin = 6;
int MinStop(int segment);  // included
int MaxStop(int segment);  // excluded

// The segment under the pointer at a disc rotation of `angle` degrees.
int WheelSegmentAt(float angle);

// Fills the wheel's lists of a SpinManager.
void DressWheel(SpinManager& spin);

// Keeps the reward icons on their segments while the disc turns (layout ignores rotation).
class WheelIconRing : public Component {
public:
    std::vector<Object*> icons;  // icon i rides segment i
    float radius = 180;          // canvas pixels from the centre
    void Update() override;
    void Place();
};

}  // namespace content::menus
