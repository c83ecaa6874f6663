#pragma once
// A see-through factor for a part of the UI: the object and everything inside it are drawn with
// their alpha times this (times any group above it). Scripts keep setting their own colours;
// the group fades the whole (the battle's controls at the player's opacity).
#include "platform/Component.h"

class Object;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    // The product of the groups from o up to its root; 1 outside any group.
    static float AlphaOf(const Object* o);
};
