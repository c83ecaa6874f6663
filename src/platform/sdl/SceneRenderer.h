#pragma once
// Draws what the engine holds: the world (sprite renderers and world text, by sortingOrder,
// through Camera::main), then every canvas in draw order (images, labels, pressed buttons).
#include <algorithm>
#include <vector>

#include "platform/Math.h"

struct SDL_Renderer;
struct SDL_Texture;
class Engine;
class Image;
class Label;
class Object;
class SpriteCache;
class TextCache;

class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
        : renderer_(renderer), sprites_(sprites), texts_(texts) {}

    void Draw(Engine& engine);  // one frame into the current target, canvas coordinates
    // Sliders show their value in their "Fill" child image and, if they have one, their "Handle".
    static void SyncSliderFills(Engine& engine);

    static constexpr float kPressedShift = 4;     // canvas px a held button moves down
    static constexpr float kPressedShade = 0.8f;  // and how much it darkens

private:
    void DrawWorld(Engine& engine);
    void DrawUi(Engine& engine);
    void DrawImage(const Image& image, Rect r, float angle, float shade);
    void DrawImageClipped(const Image& image, Rect r, float angle, float shade);
    void DrawLabel(const Label& label, Rect r, float shade, float scale);
    void DrawTexture(SDL_Texture* t, Rect dst, float angle, bool flipX, bool flipY, Color c);
    void DrawPartial(SDL_Texture* t, Rect dst, const Image& image, Color c);
    void DrawRadial(SDL_Texture* t, Rect dst, float amount, Color c);
    void FillRect(Rect r, Color c);
    void DrawPlaceholder(Rect r, float angle);
    int FontPixels(int canvasSize) const { return std::max(1, int(canvasSize * pixelScale_ + 0.5f)); }

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& texts_;
    float pixelScale_ = 1;  // window pixels per canvas pixel
};
