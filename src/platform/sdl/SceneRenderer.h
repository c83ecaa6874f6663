#pragma once
// Draws what the engine holds: the world (sprite renderers and world text, by sortingOrder,
// through Camera::main), then every canvas in draw order (images, labels, pressed buttons). A
// frame is recorded as a DrawList, then replayed; a window that already shows what a frame
// records need not draw it again (ShowsTheSame).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/backend/Renderer.h"
#include "platform/sdl/DrawList.h"
#include "platform/sdl/TextCache.h"

class Engine;
class Image;
class Label;
class Object;
class SpriteCache;

class SceneRenderer : public Renderer {
public:
    SceneRenderer(SDL_Renderer* renderer, SpriteCache& sprites, TextCache& texts)
        : renderer_(renderer), sprites_(sprites), texts_(texts) {}

    void Draw(Engine& engine) override;  // one frame into the current target: Record, then Replay
    // The frame walked into a list of drawing commands (the sprites and texts it shows made or
    // asked for, the stats counted); nothing drawn yet.
    void Record(Engine& engine) override;
    void Replay() override;  // the recorded frame into the current target, canvas coordinates
    // The recorded frame draws what the window shows: the one last marked Shown, within a pixel.
    bool ShowsTheSame() const override;
    void Shown() override;         // the frame replayed is what the window shows now
    void ForgetShown() override { shownValid_ = false; }  // it no longer does (uncovered, resized)
    const DrawList& recorded() const { return list_; }
    // Walks the frame as Draw would and has the sprites it shows for the first time made at
    // once, together (a scene's or a panel's first frame would otherwise make them one by one).
    // With `ahead`, the caller can hold the frame back: many or big first sights go to the
    // workers at their exact sizes and texts are rendered in the walk, for a share of time each
    // walk; what is left to make is returned (0: the frame draws with nothing to make).
    size_t PrepareFirstSight(Engine& engine, bool ahead = false) override;

    // What the last Draw asked of the renderer, in output pixels.
    struct Stats {
        int copies = 0;        // textures drawn
        int scaled = 0;        // of them, not at their own size or turned
        double copied = 0;     // pixels they covered
        int blendedFills = 0;  // see-through rectangles
        int fullScreenShades = 0;  // of them, covering the whole canvas
        int spritesMade = 0;   // first sights rasterised inside the frame
        int textsMade = 0;     // texts rendered inside the frame
        bool cleared = false;  // the frame began with a clear (no opaque picture covered it)
        struct Copy {
            SDL_Texture* texture;
            int x, y, w, h;  // output pixels
            const Object* object;  // whose picture or text it is
            bool blended;          // drawn see-through (not copied straight)
        };
        std::vector<Copy> drawn;  // kept only while keepCopies is set
        // Every label drawn: its rectangle, where its text went (in canvas pixels, after any
        // shrink to fit its width) and its size as asked (the label's, times its UI scale and
        // the text scale) and as drawn.
        struct Text {
            const Object* object;
            Rect rect, box;
            float asked, drawn;
        };
        std::vector<Text> texts;  // kept only while keepTexts is set
    };
    const Stats& stats() const { return stats_; }
    bool keepCopies = false;
    bool keepTexts = false;
    float textScale = 1;  // every label's and world text's size times this (the larger text setting)
    // The surface a software renderer draws into, when there is one: see-through fills are
    // blended there directly, several times faster than the renderer's own per-pixel blend.
    // Set before Record: a list is made for the surface it is drawn into.
    SDL_Surface* softwareTarget = nullptr;
    // Sliders show their value in their "Fill" child image and, if they have one, their "Handle".
    static void SyncSliderFills(Engine& engine);

    static constexpr float kPressedShift = 4;     // canvas px a held button moves down
    static constexpr float kPressedShade = 0.8f;  // and how much it darkens

private:
    SDL_Texture* Sprite(const std::string& name, float w, float h);
    void DrawWorld(Engine& engine);
    static bool FarOffScreen(Rect r, float angle);
    void DrawAll(Engine& engine);
    static constexpr size_t kNone = size_t(-1);
    size_t TopHidingPicture(const std::vector<Object*>& order);
    bool HidesCanvas(const Object* o);
    void Keep(SDL_Texture* t, SDL_FRect d, bool blended);
    void DrawUi(const std::vector<Object*>& order, size_t from);
    void DrawImage(const Image& image, Rect r, float angle, float shade);
    void DrawImageClipped(const Image& image, Rect r, float angle, float shade);
    void DrawLabel(const Label& label, Rect r, float shade, float scale);
    void DrawTexture(SDL_Texture* t, Rect dst, float angle, bool flipX, bool flipY, Color c);
    struct Look {
        SDL_Color mod;  // colour and alpha
        bool blend;     // see-through; an opaque picture at full strength is copied straight
    };
    static Look LookOf(SDL_Texture* t, Color c);
    void DrawPartial(SDL_Texture* t, Rect dst, const Image& image, Color c);
    bool DrawSliced(const Image& image, Rect r, Color c);  // false: not sliced, draw it whole
    void DrawRadial(SDL_Texture* t, Rect dst, float amount, Color c);
    void FillRect(Rect r, Color c);
    SDL_FRect PixelExact(SDL_Texture* t, SDL_FRect d) const;
    void Count(SDL_Texture* t, SDL_FRect d, float angle, bool blended);
    void DrawPlaceholder(Rect r, float angle);
    void WantText(const std::string& text, int size, Color color, bool bold, bool outline, TextCache::Align align);
    int FontPixels(int canvasSize) const { return std::max(1, int(canvasSize * pixelScale_ + 0.5f)); }

    SDL_Renderer* renderer_;
    SpriteCache& sprites_;
    TextCache& texts_;
    float pixelScale_ = 1;  // window pixels per canvas pixel
    float scaleX_ = 1, scaleY_ = 1;
    Stats stats_;
    DrawList list_;   // the frame recorded last
    DrawList shown_;  // the one the window shows
    bool shownValid_ = false;
    const Object* drawing_ = nullptr;  // the object whose pictures are being drawn
    float alpha_ = 1;                  // its groups' see-through factor (CanvasGroup)
    bool wantOnly_ = false;  // walking for PrepareFirstSight: nothing is drawn
    bool ahead_ = false;     // and texts are rendered in the walk
    size_t textsLeft_ = 0;
    uint64_t textDeadline_ = 0;  // performance counter
    static constexpr double kTextMsPerWalk = 8;
};
