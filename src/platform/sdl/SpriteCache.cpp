#include "platform/sdl/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"
#include "platform/sdl/SvgHeader.h"

namespace {
constexpr int kMaxPixels = kMaxSpritePixels;
constexpr int64_t kUnusedFrames = 600;
constexpr float kQuickPixels = 384 * 384;
constexpr int64_t kIdleFrames = 180;
constexpr int64_t kUploadIdleFrames = 30;  // at an upload over budget: not drawn for half a second
constexpr uint32_t kRasterFormat = SDL_PIXELFORMAT_RGBA32;  // what SDL_image rasterises an SVG in

// The format the renderer draws fastest from: ARGB8888 for the software renderer (its window's
// format: no conversion per draw); for a GPU, the rasteriser's own RGBA where it takes it, so a
// raster is uploaded as it comes, without a second copy of its pixels on the way; else ARGB8888
// where it takes it, else its first format.
uint32_t NativeFormat(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || info.num_texture_formats == 0)
        return SDL_PIXELFORMAT_ARGB8888;
    if (!(info.flags & SDL_RENDERER_SOFTWARE))
        for (Uint32 i = 0; i < info.num_texture_formats; ++i)
            if (info.texture_formats[i] == kRasterFormat) return kRasterFormat;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_ARGB8888) return SDL_PIXELFORMAT_ARGB8888;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (SDL_ISPIXELFORMAT_ALPHA(info.texture_formats[i])) return info.texture_formats[i];
    return SDL_PIXELFORMAT_ARGB8888;
}

// Exactly w x h in `format`: SVG rasterising keeps the view box's shape, so a sprite drawn in
// another shape is rasterised just large enough and stretched once here, not at every draw.
SDL_Surface* ToExactSize(SDL_Surface* raster, int w, int h, uint32_t format) {
    if (!raster) return nullptr;
    SDL_Surface* converted = raster;
    if (raster->format->format != format) {
        converted = SDL_ConvertSurfaceFormat(raster, format, 0);
        SDL_FreeSurface(raster);
    }
    if (!converted || (converted->w == w && converted->h == h)) return converted;
    SDL_Surface* exact = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    if (exact && SDL_SoftStretchLinear(converted, nullptr, exact, nullptr) != 0) {
        SDL_FreeSurface(exact);
        exact = nullptr;
    }
    SDL_FreeSurface(converted);
    return exact;
}
char kOpaqueTag;  // a texture's user data when its picture has no see-through pixel

// Every pixel covered but for the last row and column, which a raster of a picture's view box
// at a fractional scale covers only in part (copied unblended, they take their full colour).
// Most sprites show a clear corner in their first row, so the scan is short for them; a
// backdrop is read whole, once, when it is made.
bool Opaque(const SDL_Surface* s) {
    if (!s || s->format->BytesPerPixel != 4) return false;
    const Uint32 alpha = s->format->Amask;
    if (alpha == 0) return true;
    for (int y = 0; y + 1 < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x + 1 < s->w; ++x)
            if ((row[x] & alpha) != alpha) return false;
    }
    return true;
}
// Threads that rasterise at once, this one included; the browser build has no others.
unsigned HelperThreads() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    return std::min<unsigned>(4, std::max(1u, std::thread::hardware_concurrency() / 2));
#endif
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer)
    : renderer_(renderer),
      format_(NativeFormat(renderer)),
      budget_(kBudgetBytes),
      pool_([this](const std::string& name, int key) { return Rasterise(name, key); }, HelperThreads()) {}

SpriteCache::~SpriteCache() {
    pool_.Stop();
    for (auto& [name, sprite] : sprites_)
        for (auto& [key, e] : sprite.sizes) SDL_DestroyTexture(e.texture);
}

// ---------------------------------------------------------------- lookup

Vector2 SpriteCache::NaturalSize(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        auto it = natural_.find(name);
        if (it != natural_.end()) return it->second;
    }
    Vector2 size = SpriteCatalog::Has(name) ? SvgHeader::SizeOf(SpriteCatalog::PathOf(name)) : Vector2{};
    std::lock_guard lock(mutex_);
    natural_[name] = size;
    return size;
}

SDL_Texture* SpriteCache::Get(const std::string& name, float w, float h) {
    Vector2 nat = NaturalSize(name);
    if (nat.x <= 0 || nat.y <= 0) {
        if (missingLogged_.insert(name).second) Log::Error("sprite missing: " + name);
        return nullptr;
    }
    const int key = KeyOf(w, h);
    Sprite& s = sprites_[name];
    if (auto it = s.sizes.find(key); it != s.sizes.end()) {
        it->second.lastUsed = Time::frameCount;
        Note(name, key, &it->second);
        return it->second.texture;
    }
    if (s.sizes.empty()) {
        // First sight: a big sprite is made small at once (blurred for a few frames) and
        // exactly on the worker, so a first frame never waits long.
        const int now = QuickKey(key);
        ++madeInFrame_;
        Store(name, now, Rasterise(name, now));
        if (now != key) Request(name, key);
        auto it = s.sizes.find(now);
        if (it == s.sizes.end()) {
            if (missingLogged_.insert(name).second) Log::Error("sprite cannot be drawn: " + name);
            std::lock_guard lock(mutex_);
            natural_[name] = {};  // drawn as missing from now on, not retried every frame
            return nullptr;
        }
        it->second.lastUsed = Time::frameCount;
        if (now == key) Note(name, key, &it->second);
        return it->second.texture;
    }
    // A size asked for in two frames running is worth making; one that changes every frame
    // (a growing burst) is drawn from the nearest size made.
    int64_t& asked = s.asked[key];
    if (asked >= Time::frameCount - 1) Request(name, key);
    asked = Time::frameCount;
    if (s.asked.size() > 64) s.asked.clear();
    // Meanwhile the nearest size made, preferring a larger one (scaled down reads better).
    const float want = float(WidthOf(key)) * float(HeightOf(key));
    auto best = s.sizes.end();
    float bestCost = 0;
    for (auto it = s.sizes.begin(); it != s.sizes.end(); ++it) {
        const float area = float(WidthOf(it->first)) * float(HeightOf(it->first));
        const float cost = area >= want ? area / want : 4 * want / area;
        if (best == s.sizes.end() || cost < bestCost) {
            best = it;
            bestCost = cost;
        }
    }
    best->second.lastUsed = Time::frameCount;
    return best->second.texture;
}

SDL_Texture* SpriteCache::Made(const std::string& name, float w, float h) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return nullptr;
    auto size = it->second.sizes.find(KeyOf(w, h));
    return size == it->second.sizes.end() ? nullptr : size->second.texture;
}

int SpriteCache::QuickKey(int key) const {
    const float pixels = float(WidthOf(key)) * float(HeightOf(key));
    if (pixels <= kQuickPixels) return key;
    const float shrink = std::sqrt(kQuickPixels / pixels);
    return KeyOf(float(WidthOf(key)) * shrink, float(HeightOf(key)) * shrink);
}

void SpriteCache::Want(const std::string& name, float w, float h) {
    if (NaturalSize(name).x <= 0) return;
    auto it = sprites_.find(name);
    if (it != sprites_.end() && (!it->second.sizes.empty() || !it->second.requested.empty())) return;  // made, or being made
    for (const auto& [wanted, key] : firstSight_)
        if (wanted == name) return;
    firstSight_.emplace_back(name, KeyOf(w, h));
}

size_t SpriteCache::MakeFirstSight(bool queue) {
    std::vector<std::pair<std::string, int>> todo;
    todo.swap(firstSight_);
    float pixels = 0;
    for (const auto& [name, key] : todo) pixels += float(WidthOf(key)) * float(HeightOf(key));
    if (queue && pixels > kQuickPixels) {
        // Largest first, so the workers end together; ahead of any resize already queued.
        std::sort(todo.begin(), todo.end(), [](const Size& a, const Size& b) {
            return int64_t(WidthOf(a.second)) * HeightOf(a.second) < int64_t(WidthOf(b.second)) * HeightOf(b.second);
        });
        for (const auto& [name, key] : todo) {
            ahead_.insert({name, key});
            Request(name, key, true);
        }
        todo.clear();
    }
    if (!todo.empty()) MakeNow(todo);
    return ahead_.size();
}

void SpriteCache::MakeNow(const std::vector<std::pair<std::string, int>>& todo) {
    std::vector<SDL_Surface*> made(todo.size(), nullptr);
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < todo.size();) made[i] = Rasterise(todo[i].first, QuickKey(todo[i].second));
    };
    std::vector<std::thread> helpers;
    const unsigned threads = HelperThreads();
    for (unsigned k = 1; k < threads && k < todo.size(); ++k) helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    for (size_t i = 0; i < todo.size(); ++i) {
        const auto& [name, key] = todo[i];
        Store(name, QuickKey(key), made[i]);
        if (QuickKey(key) != key) Request(name, key);
    }
}

// ---------------------------------------------------------------- rasterising

SDL_Surface* SpriteCache::Rasterise(const std::string& name, int key) {
    const Vector2 nat = NaturalSize(name);
    if (nat.x <= 0 || nat.y <= 0) return nullptr;
    const int w = WidthOf(key), h = HeightOf(key);
    // The smallest raster of the view box's shape that covers w x h.
    const float scale = std::max(float(w) / nat.x, float(h) / nat.y);
    const int rw = std::clamp(int(std::ceil(nat.x * scale - 1e-3f)), 1, kMaxPixels);
    const int rh = std::clamp(int(std::ceil(nat.y * scale - 1e-3f)), 1, kMaxPixels);
    SDL_RWops* file = SDL_RWFromFile(SpriteCatalog::PathOf(name).c_str(), "rb");
    if (!file) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(file, rw, rh);
    SDL_RWclose(file);
    SDL_Surface* exact = ToExactSize(surface, w, h, format_);
    // Converted here, on the rasterising thread, not at each draw.
    const uint32_t windowFormat = opaqueFormat_.load();
    if (exact && windowFormat && exact->format->format != windowFormat && Opaque(exact)) {
        SDL_Surface* same = SDL_ConvertSurfaceFormat(exact, windowFormat, 0);
        if (same) {
            SDL_FreeSurface(exact);
            exact = same;
        }
    }
    return exact;
}

bool SpriteCache::IsOpaque(SDL_Texture* t) { return t && SDL_GetTextureUserData(t) == &kOpaqueTag; }

SDL_Texture* SpriteCache::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    const bool opaque = Opaque(surface);
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (opaque) SDL_SetTextureUserData(t, &kOpaqueTag);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void SpriteCache::Store(const std::string& name, int key, SDL_Surface* surface, int forScene) {
    Sprite& s = sprites_[name];
    s.requested.erase(key);
    if (ahead_.erase({name, key}) && !surface && s.sizes.empty()) {
        // Waited for and broken: drawn as missing from now on, not queued again by every walk.
        if (missingLogged_.insert(name).second) Log::Error("sprite cannot be drawn: " + name);
        std::lock_guard lock(mutex_);
        natural_[name] = {};
    }
    if (s.sizes.count(key)) {
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    size_t bytes = surface ? size_t(surface->w) * size_t(surface->h) * 4 : 0;
    if (SDL_Texture* t = MakeTexture(surface)) {  // MakeTexture frees the surface
        s.sizes[key] = Entry{t, Time::frameCount, -1, bytes, forScene >= 0 ? forScene : scene_};
        budget_.Added(bytes);
        std::lock_guard lock(mutex_);
        made_.insert({name, key});
    }
}

// A scene's sizes, noted once per size and visit, so its next load can make them beforehand.
void SpriteCache::Note(const std::string& name, int key, Entry* entry) {
    if (entry && entry->scene == scene_) return;
    if (entry) entry->scene = entry->owner = scene_;
    history_.Note(scene_, name, key);
}

std::string SpriteCache::SizesText() const { return history_.Text(); }

size_t SpriteCache::ReadSizes(const std::string& text) {
    return history_.Read(text, [](const std::string& name) { return SpriteCatalog::Has(name); });
}

void SpriteCache::ShowScene(int scene) {
    if (scene == scene_) return;
    scene_ = scene;
    history_.StartVisit(scene);
    // What the scene left behind goes now, not at the next sweep seconds later.
    KeepWithinBudget(kUploadIdleFrames);
}

// ---------------------------------------------------------------- background work

void SpriteCache::Request(const std::string& name, int key, bool first) {
    Sprite& s = sprites_[name];
    if (!s.requested.insert(key).second) return;
    history_.Note(scene_, name, key);
    pool_.Ask(name, key, first);
}

// Freed sprite pixels sit in the allocator's free lists until trimmed; handing them back after a
// sweep or a scene's preparation keeps the peak down without mapping every temporary apart.
void SpriteCache::ReturnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void SpriteCache::Prepare(int scene) {
    preparing_ = scene;
    std::vector<Size> todo;
    const std::vector<Size> drawn = history_.Of(scene);
    {
        std::lock_guard lock(mutex_);
        for (const auto& size : drawn)
            if (!made_.count(size)) todo.push_back(size);
    }
    // Two threads: a loading bar lasts about 1.6 s, and the frames drawing it keep the rest.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < todo.size();) {
            if (pool_.stopping()) return;
            const auto& [name, key] = todo[i];
            if (NaturalSize(name).x <= 0) continue;
            pool_.Add({name, key, Rasterise(name, key), scene});  // waits while too many wait for the frame
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < std::min(2u, HelperThreads()); ++k)
        helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
    ReturnFreedMemory();
}

void SpriteCache::Cancel() { pool_.Stop(); }

// ---------------------------------------------------------------- upload and sweep

size_t SpriteCache::Upload(double mostMs) {
#ifdef __EMSCRIPTEN__
    pool_.RunQueued(kQueuedMsPerFrame);
#endif
    const Uint64 start = SDL_GetPerformanceCounter();
    const double perMs = double(SDL_GetPerformanceFrequency()) / 1000.0;
    size_t stored = 0;
    while (auto d = pool_.Take()) {
        Store(d->name, d->key, d->surface, d->scene);
        ++stored;
        if (double(SDL_GetPerformanceCounter() - start) / perMs >= mostMs) break;
    }
    // The budget holds at every upload, not only at the next sweep: what a scene left behind
    // goes as the next one's pictures come.
    if (stored > 0 && budget_.over()) KeepWithinBudget(kUploadIdleFrames);
    return stored;
}

void SpriteCache::Sweep() {
    std::vector<std::pair<std::string, int>> stale;
    for (auto& [name, sprite] : sprites_) {
        size_t left = sprite.sizes.size();
        for (auto& [key, e] : sprite.sizes)
            if (left > 1 && Time::frameCount - e.lastUsed > kUnusedFrames) {
                stale.emplace_back(name, key);
                --left;
            }
    }
    for (const auto& [name, key] : stale) Evict(name, key);
    const size_t before = TextureCount();
    KeepWithinBudget(kIdleFrames);
    if (!stale.empty() || TextureCount() != before) ReturnFreedMemory();
}

// At a sweep, whatever has been idle for long; at an upload, only what belongs to neither the
// scene shown nor the one being made ready (the sizes prepared for it wait, undrawn, for its
// activation). While another scene is made ready the one shown is being left: what it has not
// drawn for a while (hidden under the loading screen) may go as well.
void SpriteCache::KeepWithinBudget(int64_t idleFrames) {
    if (!budget_.over()) return;
    const bool atUpload = idleFrames < kIdleFrames;
    const int preparing = preparing_;
    const bool leaving = preparing >= 0 && preparing != scene_;
    std::vector<Size> entries;
    std::vector<SpriteBudget::Candidate> idle;
    for (const auto& [name, sprite] : sprites_)
        for (const auto& [key, e] : sprite.sizes)
            if (Time::frameCount - e.lastUsed > idleFrames &&
                (!atUpload || (e.owner != preparing && (leaving || e.owner != scene_)))) {
                idle.push_back({e.lastUsed, e.bytes, entries.size()});
                entries.emplace_back(name, key);
            }
    for (size_t id : budget_.Choose(std::move(idle))) Evict(entries[id].first, entries[id].second);
}

void SpriteCache::Evict(const std::string& name, int key) {
    auto& sizes = sprites_[name].sizes;
    auto it = sizes.find(key);
    if (it == sizes.end()) return;
    SDL_DestroyTexture(it->second.texture);
    budget_.Removed(it->second.bytes);
    sizes.erase(it);
    std::lock_guard lock(mutex_);
    made_.erase({name, key});
}

size_t SpriteCache::TextureCount() const {
    size_t n = 0;
    for (const auto& [name, sprite] : sprites_) n += sprite.sizes.size();
    return n;
}

void SpriteCache::Finish() {
    pool_.WaitIdle([this] { Upload(); });
    Upload();
}
