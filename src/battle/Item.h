#pragma once
#include "platform/Component.h"

// A pickup: drifts left and vanishes after its lifetime unless the hero takes it.
class Item : public Component {
public:
    float timing = 0;
    float timeLife = 6.0f;
    float movementSpeed = 1.0f;

    void Update() override;
};
