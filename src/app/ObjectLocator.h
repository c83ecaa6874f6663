#pragma once
// Finding objects by name or path tail, and where they stand on the canvas: the automation
// driver and the autoplay bot both aim through this.
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

class Object;

class ObjectLocator {
public:
    static std::vector<Object*> All(const std::string& nameOrTail);  // shown or hidden
    static Object* FirstShown(const std::string& nameOrTail);
    // A shown object of that name inside `ancestor` (itself shown), or null.
    static Object* ShownWithin(const std::string& ancestor, const std::string& name);
    static bool IsUi(const Object* o);  // inside a canvas
    // Canvas pixels: the rect of a UI object, or of a world sprite through the main camera;
    // nullopt when it has none or lies wholly off the canvas.
    static std::optional<Rect> ScreenRect(const Object* o);
};
