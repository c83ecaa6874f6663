#pragma once
// What the menu focus needs beyond buttons and sliders. On a world object with a collider and a
// pointer handler (a level on the map), it makes the object a place the focus can go, its place
// on the screen its collider's through the world camera; switched off (a locked level), the
// focus passes it by. On any control, preferred makes it where a screen's focus starts.
#include <functional>

#include "platform/Component.h"

class Focusable : public Component {
public:
    bool preferred = false;
    std::function<void()> onFocus;  // the focus came to it (the map brings it into view)
};
