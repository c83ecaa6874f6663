#pragma once
// Small movement helpers the projectiles and pickups share.
#include <cmath>

#include "platform/Math.h"
#include "platform/Object.h"

namespace motion {

// Moves the object by a vector given in its own axes (its rotation, not its scale).
// Most shots fly unturned: at angle 0 the turn is skipped, with the same result.
inline void TranslateSelf(Object& o, Vector3 local) {
    const float degrees = o.rotation();
    Vector3 p = o.position();
    if (degrees == 0) {
        p += local;
    } else {
        const double rad = degrees / 57.29578;
        const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
        p.x += local.x * c - local.y * s;
        p.y += local.x * s + local.y * c;
        p.z += local.z;
    }
    o.SetPosition(p);
}

// Degrees about z of the direction from `from` to `to`.
inline float AimDegrees(Vector3 from, Vector3 to) {
    return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 57.29578);
}

inline Vector3 Heading(bool left) { return left ? Vector3(-1, 0, 0) : Vector3(1, 0, 0); }

}  // namespace motion
