#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

// A sprite in the world, drawn at the object's world transform; size is in world units at scale 1.
class SpriteRenderer : public Component {
public:
    SpriteRenderer() = default;
    SpriteRenderer(std::string s, Vector2 sz, int order = 0) : sprite(std::move(s)), size(sz), sortingOrder(order) {}
    std::string sprite;
    Vector2 size{1, 1};
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;
};

// Text in the world (damage numbers); fontSize is in canvas pixels at scale 1.
class WorldText : public Component {
public:
    WorldText() = default;
    explicit WorldText(std::string t, int size = 40) : text(std::move(t)), fontSize(size) {}
    std::string text;
    int fontSize = 40;
    Color color = Color::White();
    int sortingOrder = 100;
};
