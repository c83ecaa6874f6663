#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// The orthographic world camera: orthographicSize world units above and below its centre, the
// canvas (1920 x 1080, y down) mapped onto that view.
class Camera : public Component {
public:
    static inline Camera* main = nullptr;
    float orthographicSize = 2.7f;
    Color background = Color::Hex(0x10162F);

    void Awake() override { if (!main) main = this; }
    void OnDestroy() override { if (main == this) main = nullptr; }

    float PixelsPerUnit() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // canvas pixels -> world (z kept)
    Vector3 WorldToScreenPoint(Vector3 world) const;   // world -> canvas pixels
};
