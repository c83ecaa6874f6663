#pragma once
#include "platform/Component.h"

class Object;

// The endless strip: three pieces slide along x every frame and re-enter at FirstPossition.
class ScrollBackground : public Component {
public:
    float scrollSpeed = -0.02f;
    Object* Background_1 = nullptr;
    Object* Background_2 = nullptr;
    Object* Background_3 = nullptr;
    Object* FirstPossition = nullptr;
    Object* LastPossition = nullptr;

    void Update() override;
};
