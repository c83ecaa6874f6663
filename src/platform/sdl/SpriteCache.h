#pragma once
// SVG sprites rasterised at the exact pixel size they are drawn, in the renderer's own pixel
// format, so that drawing one is a plain copy. One texture per sprite and pixel size.
// Sections: lookup (main thread), rasterising (any thread), background work, upload, sweep.
// Its jobs stand apart: RasterPool rasterises on threads, SpriteBudget keeps the bytes,
// SizeHistory keeps the sizes each scene drew, SvgHeader reads a sprite's declared size.
//
// A size drawn two frames running and not yet rasterised is made on a worker while the nearest
// size already made is drawn (a sprite whose size animates is drawn scaled from its sizes made,
// not made again every frame); a sprite seen for the first time is rasterised at once, unless
// its frame was walked first (Want, MakeFirstSight) and waited for. Prepare (the scene preparer,
// run off the frame) makes again the sizes a scene drew the last time it was shown, so a
// revisited scene rarely waits and nothing is made that no scene draws. Surfaces are made on
// workers and freed as soon as they are uploaded; textures only on the main thread (Upload).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Math.h"
#include "platform/backend/Sprites.h"
#include "platform/sdl/RasterPool.h"
#include "platform/sdl/SizeHistory.h"
#include "platform/sdl/SpriteBudget.h"
#include "platform/sdl/SpriteKey.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

class SpriteCache : public Sprites {
public:
    // Over this many texture bytes, textures not drawn for 3 s are freed, oldest first (a scene
    // left behind keeps none of its full-screen art). About the home screen's pictures: the
    // pictures of a scene shown always stay, and a scene's next visit makes its sizes again
    // while its loading bar runs.
    static constexpr size_t kBudgetBytes = size_t(8) << 20;

    explicit SpriteCache(SDL_Renderer* renderer);
    ~SpriteCache() override;
    SpriteCache(const SpriteCache&) = delete;
    SpriteCache& operator=(const SpriteCache&) = delete;

    // The texture to draw `name` at w x h canvas pixels; null when the sprite is missing (logged once).
    SDL_Texture* Get(const std::string& name, float w, float h);
    // Before a frame that shows sprites never drawn yet: Want notes them, MakeFirstSight makes
    // them all at once on several threads, so the frame does not rasterise them one by one.
    // With `queue`, more than a quick frame's worth is handed to the workers at the exact sizes
    // instead; the count returned is how many of them are still being made (0: draw now).
    void Want(const std::string& name, float w, float h);
    size_t MakeFirstSight(bool queue = false);
    // First sights rasterised inside a frame (by Get): what walking the frame first should spare.
    size_t madeInFrame() const { return madeInFrame_; }
    // The texture made for exactly w x h, or null: looks, makes nothing, counts as no use.
    SDL_Texture* Made(const std::string& name, float w, float h) const;
    // The view size of the sprite's SVG; {0, 0} when it is missing.
    Vector2 NaturalSize(const std::string& name);

    // The sizes each scene drew, one "scene width height name" a line, so that a later launch
    // prepares even a scene's first visit during its load. ReadSizes skips what does not read
    // as a size of a known sprite and returns how many it took.
    std::string SizesText() const;
    size_t ReadSizes(const std::string& text);
    SizeHistory& history() override { return history_; }

    void ShowScene(int scene) override;  // main thread: later draws count as this scene's sizes
    void Prepare(int scene) override;    // any thread: the sizes `scene` drew last time, not yet made
    // Main thread: turns finished surfaces into textures, one at least, then while `mostMs`
    // lasts (a frame takes a few big ones at most); how many it made.
    size_t Upload(double mostMs = 1e300) override;
    void Sweep() override;  // main thread: frees sizes unused for a while, and the least
                        // recently drawn textures while the cache is over its byte budget
    void Cancel() override;  // stops background work (shutdown)
    void Finish() override;  // main thread: waits for the sizes asked for so far, then uploads them
    size_t TextureCount() const;
    size_t TextureBytes() const { return budget_.total(); }
    size_t PeakTextureBytes() const { return budget_.peak(); }
    size_t PeakWaitingSurfaceBytes() const { return pool_.peakWaitingBytes(); }
    // Drawing into a surface of this format (a software renderer's window): pictures with no
    // see-through pixel are made in it, so drawing one is a straight copy with no conversion.
    void SetOpaqueFormat(uint32_t format) { opaqueFormat_ = format; }

    // A pixel size as one key: width and height, each 1 .. 4096.
    // Made from a picture with no see-through pixel: it may be copied without blending.
    static bool IsOpaque(SDL_Texture* t);
    static int KeyOf(float w, float h) { return SpriteKeyOf(w, h); }
    static int WidthOf(int key) { return SpriteKeyWidth(key); }
    static int HeightOf(int key) { return SpriteKeyHeight(key); }

private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int64_t lastUsed = 0;
        int scene = -1;  // the scene this size was last noted for
        size_t bytes = 0;
        int owner = -1;  // the scene it was made for or last drawn in: its budget's keeper
    };
    struct Sprite {
        std::map<int, Entry> sizes;  // by size key
        std::set<int> requested;
        std::map<int, int64_t> asked;  // size key -> last frame it was asked for, not made yet
    };
    using Size = std::pair<std::string, int>;

    SDL_Surface* Rasterise(const std::string& name, int key);
    int QuickKey(int key) const;  // the size a first sight is made at before its exact size
    void MakeNow(const std::vector<std::pair<std::string, int>>& todo);  // at quick sizes, on several threads
    SDL_Texture* MakeTexture(SDL_Surface* surface);
#ifdef __EMSCRIPTEN__
    static constexpr double kQueuedMsPerFrame = 8;  // at least one size a frame, then until this is spent
#endif
    void Request(const std::string& name, int key, bool first = false);
    void Store(const std::string& name, int key, SDL_Surface* surface, int forScene = -1);
    void Note(const std::string& name, int key, Entry* entry);
    void Evict(const std::string& name, int key);
    void KeepWithinBudget(int64_t idleFrames);
    static void ReturnFreedMemory();

    SDL_Renderer* renderer_;
    SizeHistory history_;  // thread-safe on its own
    uint32_t format_;  // the pixel format textures are made in
    std::atomic<uint32_t> opaqueFormat_{0};  // and opaque ones, when set
    std::map<std::string, Sprite> sprites_;  // main thread only
    std::set<std::string> missingLogged_;
    std::vector<std::pair<std::string, int>> firstSight_;  // name, size key wanted
    std::set<Size> ahead_;  // first sights queued for the workers, not stored yet
    size_t madeInFrame_ = 0;
    int scene_ = -1;

    SpriteBudget budget_;  // main thread
    std::atomic<int> preparing_{-1};  // the scene a preparation last made sizes for

    mutable std::mutex mutex_;  // guards the two below
    std::map<std::string, Vector2> natural_;
    std::set<Size> made_;  // sizes with a texture

    RasterPool pool_;  // last: its workers stop before what they use goes
};
