#pragma once
// Builders for the widgets every screen uses, so panels, buttons and labels look the same
// everywhere. Positions: an anchor in the parent (0..1, y down) and an offset in canvas pixels;
// an anchor is the edge or centre a widget belongs to (a corner button to its corner, a panel to
// the centre), so layouts hold from 4:3 to 21:9. Direct children of a canvas sit in the safe area.
#include <functional>
#include <optional>
#include <string>

#include "content/ui/Palette.h"
#include "platform/Button.h"
#include "platform/Graphic.h"
#include "platform/Object.h"

namespace ui {

struct Place {
    Vector2 anchor{0.5f, 0.5f};
    Vector2 size{100, 100};
    Vector2 offset{};
    Vector2 pivot{0.5f, 0.5f};
    // Set to span from anchor to here (size is then added to the span), e.g. a top bar from
    // {0, 0} to {1, 0} as wide as the screen.
    std::optional<Vector2> anchorMax{};
};

// The whole parent, margin pixels in from its edges.
Place FillParent(float margin = 0);

Object* Canvas(const std::string& name, int sortingOrder = 0);
// How much of each edge of a sprite's view box its images keep unstretched (0: none).
float SliceOf(const std::string& sprite);
Object* Node(Object* parent, const std::string& name, const Place& place);  // an empty rect
Object* Panel(Object* parent, const std::string& name, const Place& place, const std::string& sprite = "panel");
Object* Shade(Object* parent, const std::string& name);  // full-screen dark layer that blocks presses
// Art behind everything: covers the whole screen, insets included, keeping the sprite's shape.
Image* Backdrop(Object* parent, const std::string& name, const std::string& sprite);
// An empty rect filling its parent: under a canvas, the safe area, for a screen's widgets.
Object* Fill(Object* parent, const std::string& name);
Image* MakeImage(Object* parent, const std::string& name, const std::string& sprite, const Place& place,
                 Color color = Color::White());
Label* MakeLabel(Object* parent, const std::string& name, const std::string& text, const Place& place,
                 int fontSize = fontsize::Label, Label::Align align = Label::Align::Center);
// A pill button with a caption (empty for none) and an optional icon.
Button* MakeButton(Object* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                   const Place& place, std::function<void()> onClick, int fontSize = fontsize::Button);
Button* MakeIconButton(Object* parent, const std::string& name, const std::string& background, const std::string& icon,
                       const Place& place, std::function<void()> onClick);
Slider* MakeSlider(Object* parent, const std::string& name, const Place& place, std::function<void(float)> onChange);
// A bar: dark track and a fill image (Horizontal fill) named name + "Fill"; returns the fill.
Image* MakeBar(Object* parent, const std::string& name, const std::string& fillSprite, const Place& place);

}  // namespace ui
