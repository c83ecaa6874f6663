#pragma once
#include "platform/Component.h"
#include "platform/Math.h"

// The orthographic world camera: orthographicSize world units above and below its centre and as
// much width as the window's shape gives (9.6 units at 16:9, 12.6 at 21:9); the canvas (y down)
// maps onto that view.
class Camera : public Component {
public:
    static inline Camera* main = nullptr;
    float orthographicSize = 2.7f;
    Color background = Color::Hex(0x10162F);

    void Awake() override { if (!main) main = this; }
    void OnDestroy() override { if (main == this) main = nullptr; }

    float PixelsPerUnit() const;
    float HalfWidth() const;   // world units from the centre to the left or right edge
    float ViewLeft() const;    // world x of the visible edges
    float ViewRight() const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;  // canvas pixels -> world (z kept)
    Vector3 WorldToScreenPoint(Vector3 world) const;   // world -> canvas pixels
};
