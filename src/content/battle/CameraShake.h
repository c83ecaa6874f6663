#pragma once
// A short shake of the battle's camera when a heavy hit or an explosion asks for one (the
// Battle collects the asks): a quick jitter that dies away in a third of a second and leaves
// the camera exactly where it stood. It runs in game time, so a paused battle stands still, and
// not at all when the player has turned it off (the profile's ScreenShake, which a reduced-
// motion setting turns off too).
#include "platform/Component.h"
#include "platform/Math.h"

class Battle;
class Settings;

namespace content {

class CameraShake : public Component {
public:
    Battle* battle = nullptr;
    const Settings* settings = nullptr;  // the player's: screen shake on and motion not reduced
    static constexpr float kAmplitude = 0.12f;  // world units at full strength: 24 canvas pixels
    static constexpr float kSeconds = 0.32f;

    void Start() override;
    void Update() override;
    float strength() const { return strength_; }  // what shakes now, 0 when still

private:
    Vector3 rest_;
    float strength_ = 0;
    float left_ = 0;   // seconds of this shake still to go
    float phase_ = 0;  // game seconds since it began
};

}  // namespace content
