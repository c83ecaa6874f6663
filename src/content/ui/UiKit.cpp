/*
 * Builds the objects that screens are made of: canvases, panels, pictures, labels, buttons,
 * sliders and bars. Most go through Node, which creates the object and turns a Place into its
 * RectTransform, and then add components and children on top. Shade and Backdrop bypass Node
 * because they cover the screen instead of taking a Place. Sprites drawn as cards, buttons or tabs
 * get their slice border from SliceOf.
 */
#include "content/ui/UiKit.h"

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"

namespace ui {

Object* Canvas(const std::string& name, int sortingOrder) {
    Object* o = CreateObject(name);
    o->AddComponent<::Canvas>(sortingOrder);
    auto* rt = o->AddComponent<RectTransform>();
    rt->stretch = true;
    rt->size = {0, 0};
    return o;
}

// The anchors span the parent, so the size is added to the parent's: a margin of 20 gives -40, and
// a 400 wide parent holds a 360 wide child.
Place FillParent(float margin) { return {{0, 0}, {-2 * margin, -2 * margin}, {}, {0.5f, 0.5f}, Vector2{1, 1}}; }

Object* Node(Object* parent, const std::string& name, const Place& p) {
    Object* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>(p.anchor, p.size, p.pivot);
    // Only a stretched place carries a second anchor; for the others the RectTransform keeps what
    // its constructor set.
    if (p.anchorMax) rt->anchorMax = *p.anchorMax;
    o->localPosition = {p.offset.x, p.offset.y, 0};
    return o;
}

Image* Backdrop(Object* parent, const std::string& name, const std::string& sprite) {
    Object* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->coverScreen = true;
    auto* image = o->AddComponent<Image>(sprite);
    image->cover = true;
    // A backdrop lets presses through. Shade leaves this flag alone.
    image->raycastTarget = false;
    return image;
}

Object* Fill(Object* parent, const std::string& name) { return Node(parent, name, FillParent()); }

Object* Panel(Object* parent, const std::string& name, const Place& place, const std::string& sprite) {
    Object* o = Node(parent, name, place);
    o->AddComponent<Image>(sprite)->slice = SliceOf(sprite);
    return o;
}

// The border is chosen by sprite name, so a new card or button sprite needs a rule here; a name
// that matches none gets 0.
float SliceOf(const std::string& sprite) {
    // The round-cornered cards: their corners and rims kept as drawn at any size.
    if (sprite == "panel") return 40;
    if (sprite == "daily_card" || sprite == "daily_card_claimed") return 36;
    if (sprite == "portrait_frame") return 30;
    // rfind from position 0 is a prefix test: "button_gold" gives 52, while "button_round" falls
    // through to 0.
    if (sprite.rfind("button_", 0) == 0 && sprite != "button_round") return 52;
    if (sprite == "tab_on" || sprite == "tab_off") return 40;
    return 0;
}

Object* Shade(Object* parent, const std::string& name) {
    Object* o = CreateObject(name, parent);
    auto* rt = o->AddComponent<RectTransform>();
    rt->coverScreen = true;
    o->AddComponent<Image>("", palette::Shade)->screenShade = true;
    return o;
}

Image* MakeImage(Object* parent, const std::string& name, const std::string& sprite, const Place& place, Color color) {
    Object* o = Node(parent, name, place);
    Image* image = o->AddComponent<Image>(sprite, color);
    image->slice = SliceOf(sprite);
    return image;
}

Label* MakeLabel(Object* parent, const std::string& name, const std::string& text, const Place& place, int fontSize,
                 Label::Align align) {
    Object* o = Node(parent, name, place);
    return o->AddComponent<Label>(text, fontSize, align);
}

Button* MakeButton(Object* parent, const std::string& name, const std::string& sprite, const std::string& caption,
                   const Place& place, std::function<void()> onClick, int fontSize) {
    Object* o = Node(parent, name, place);
    o->AddComponent<Image>(sprite)->slice = SliceOf(sprite);
    auto* b = o->AddComponent<Button>(std::move(onClick));
    // An empty caption makes no "Text" child, so code that looks the child up must have given a
    // caption.
    if (!caption.empty()) {
        // The caption's box is as large as the button and sits 4 pixels above its centre.
        Place full{{0.5f, 0.5f}, place.size, {0, -4}};
        MakeLabel(o, "Text", caption, full, fontSize);
    }
    return b;
}

Button* MakeIconButton(Object* parent, const std::string& name, const std::string& background, const std::string& icon,
                       const Place& place, std::function<void()> onClick) {
    Button* b = MakeButton(parent, name, background, "", place, std::move(onClick));
    // The icon takes 62 percent of the button, so 100 x 100 holds one of 62 x 62. It ignores
    // raycasts, which leaves the press to the button behind it.
    Place inner{{0.5f, 0.5f}, {place.size.x * 0.62f, place.size.y * 0.62f}, {0, -2}};
    MakeImage(b->gameObject, "Icon", icon, inner)->raycastTarget = false;
    return b;
}

Slider* MakeSlider(Object* parent, const std::string& name, const Place& place, std::function<void(float)> onChange) {
    Object* o = Node(parent, name, place);
    o->AddComponent<Image>("slider_track");
    auto* s = o->AddComponent<Slider>();
    s->onValueChanged = std::move(onChange);
    // Anchor and pivot are both on the left edge, so the fill starts where the track does.
    Image* fill = MakeImage(o, "Fill", "slider_fill", {{0, 0.5f}, {place.size.x, place.size.y * 0.6f}, {}, {0, 0.5f}});
    fill->fill = Image::Fill::Horizontal;
    fill->raycastTarget = false;
    // The knob rides the end of the fill (the renderer moves it with the value).
    const float knob = place.size.y * 1.4f;
    // The handle is built at the track's right end and is 1.4 times its height: 84 for a track of
    // 60.
    MakeImage(o, "Handle", "slider_knob", {{0, 0.5f}, {knob, knob}, {place.size.x, 0}})->raycastTarget = false;
    return s;
}

// Returns the fill, not the track, since the fill is the part that shows the value; the track is
// its parent.
Image* MakeBar(Object* parent, const std::string& name, const std::string& fillSprite, const Place& place) {
    Object* track = Node(parent, name, place);
    track->AddComponent<Image>("bar_track")->raycastTarget = false;
    // Leaves 4 pixels of track on each side: a 300 x 40 bar has a 292 x 32 fill. A place 8 pixels
    // or less in either direction leaves no room for it.
    Place inner{{0.5f, 0.5f}, {place.size.x - 8, place.size.y - 8}};
    Image* fill = MakeImage(track, name + "Fill", fillSprite, inner);
    fill->fill = Image::Fill::Horizontal;
    fill->raycastTarget = false;
    return fill;
}

}  // namespace ui
