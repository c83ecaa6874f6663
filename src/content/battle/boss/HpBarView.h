#pragma once
// Draws a world-space bar from an Image's fill: the fill sprite shrinks toward the bar's left
// end as fillAmount falls. The Image keeps the value the scripts and the automation read.
#include "platform/Component.h"

class Image;
class SpriteRenderer;

class HpBarView : public Component {
public:
    Image* fill = nullptr;
    SpriteRenderer* sprite = nullptr;
    float width = 0.8f;  // world units at full fill

    void Update() override;
};
