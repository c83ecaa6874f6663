#pragma once
#include "platform/Component.h"

class Object;
class Settings;

// The endless strip: three pieces slide along x every frame and re-enter at FirstPossition;
// they stand still while the player asks for reduced motion.
class ScrollBackground : public Component {
public:
    float scrollSpeed = -0.02f;
    const Settings* settings = nullptr;
    Object* Background_1 = nullptr;
    Object* Background_2 = nullptr;
    Object* Background_3 = nullptr;
    Object* FirstPossition = nullptr;
    Object* LastPossition = nullptr;

    void Update() override;
};
