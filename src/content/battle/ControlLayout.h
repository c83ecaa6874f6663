#pragma once
// The battle's controls laid out as the player set them: the pad on the left with the skills,
// the transformation and the bean on the right (normal) or the other way round (mirrored); each
// control small, normal or large (0.8, 1, 1.25 times, its distance from its corner too, so the
// cluster grows from its corner and no two meet); all of them at the player's opacity; the pad
// fixed or floating. A change applies in the next frame, and the bosses' roaming points follow
// the controls.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

class Movement;
class Object;
class Settings;

namespace content {

class FieldArea;
class PadLook;

class ControlLayout : public Component {
public:
    const Settings* settings = nullptr;  // none: the defaults
    Ref<FieldArea> field;                // told when the controls move
    Movement* pad = nullptr;             // on the pad's own object
    PadLook* look = nullptr;
    Object* hint = nullptr;
    Object* ring = nullptr;
    Object* knob = nullptr;
    // The corner controls as authored for the normal layout at normal size.
    void AddCornerControl(Object* control);

    void Awake() override;
    void Update() override;
    void Apply();

private:
    struct Authored {
        Object* object;
        Vector2 anchor, offset, size;
    };
    Authored Remember(Object* o) const;
    void Place(const Authored& a, bool mirrored, float scale) const;
    void PlacePad(bool mirrored, float scale);

    std::vector<Authored> corners_;
    Authored hint_{};
    bool remembered_ = false;
    uint64_t applied_ = 0;
    Vector2 shape_;  // the screen the pad's shift was measured on
};

}  // namespace content
