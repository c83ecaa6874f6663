#include "platform/sdl/SpriteCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <tuple>

#include "platform/Log.h"
#include "platform/SpriteCatalog.h"
#include "platform/Time.h"

namespace {
constexpr int kMinStep = -24, kMaxStep = 12;  // 1/64 .. 8 times the natural size
constexpr int kMaxPixels = 4096;
constexpr int64_t kUnusedFrames = 600;
constexpr float kQuickPixels = 384 * 384;
// Over this many texture bytes, textures not drawn for 3 s are freed, oldest first
// (a scene left behind keeps none of its full-screen art).
constexpr size_t kBudgetBytes = size_t(32) << 20;
constexpr int64_t kIdleFrames = 180;

// width/height of the <svg> element, else its viewBox; {0, 0} when the file is not there.
Vector2 ReadSvgSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string head(4096, '\0');
    in.read(head.data(), std::streamsize(head.size()));
    head.resize(size_t(in.gcount()));
    auto open = head.find("<svg");
    if (open == std::string::npos) return {};
    std::string tag = head.substr(open, head.find('>', open) - open);
    std::smatch m;
    static const std::regex box(R"(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+))");
    static const std::regex w(R"(\swidth\s*=\s*"([\d.]+)(px)?")"), h(R"(\sheight\s*=\s*"([\d.]+)(px)?")");
    std::smatch mw, mh;
    if (std::regex_search(tag, mw, w) && std::regex_search(tag, mh, h)) return {std::stof(mw[1]), std::stof(mh[1])};
    if (std::regex_search(tag, m, box)) return {std::stof(m[1]), std::stof(m[2])};
    return {256, 256};
}
}  // namespace

SpriteCache::SpriteCache(SDL_Renderer* renderer) : renderer_(renderer) {
#ifdef __GLIBC__
    // Sprite pixels are big, short-lived buffers made on worker threads: mapped on their own
    // they go back to the system when freed instead of piling up in the workers' heaps.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    worker_ = std::thread([this] { Worker(); });
}

SpriteCache::~SpriteCache() {
    Cancel();
    if (worker_.joinable()) worker_.join();
    for (auto& d : done_) SDL_FreeSurface(d.surface);
    for (auto& [name, sprite] : sprites_)
        for (auto& [step, e] : sprite.steps) SDL_DestroyTexture(e.texture);
}

int SpriteCache::StepOf(float scale) {
    if (!(scale > 0)) return kMinStep;
    return std::clamp(int(std::ceil(4.0f * std::log2(scale) - 1e-3f)), kMinStep, kMaxStep);
}

float SpriteCache::ScaleOf(int step) { return std::exp2(float(step) / 4.0f); }

// ---------------------------------------------------------------- lookup

Vector2 SpriteCache::NaturalSize(const std::string& name) {
    {
        std::lock_guard lock(mutex_);
        auto it = natural_.find(name);
        if (it != natural_.end()) return it->second;
    }
    Vector2 size = SpriteCatalog::Has(name) ? ReadSvgSize(SpriteCatalog::PathOf(name)) : Vector2{};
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
    int step = StepOf(std::max(std::fabs(w) / nat.x, std::fabs(h) / nat.y));
    Sprite& s = sprites_[name];
    if (auto it = s.steps.find(step); it != s.steps.end()) {
        it->second.lastUsed = Time::frameCount;
        Note(name, step, &it->second);
        return it->second.texture;
    }
    if (s.steps.empty()) {
        // First sight: a big sprite is made small at once (blurred for a few frames) and
        // exactly on the worker, so a first frame never waits long.
        int now = step;
        while (now > kMinStep && nat.x * nat.y * ScaleOf(now) * ScaleOf(now) > kQuickPixels) --now;
        Store(name, now, Rasterise(name, now));
        if (now != step) Request(name, step);
        auto it = s.steps.find(now);
        if (it == s.steps.end()) {
            if (missingLogged_.insert(name).second) Log::Error("sprite cannot be drawn: " + name);
            std::lock_guard lock(mutex_);
            natural_[name] = {};  // drawn as missing from now on, not retried every frame
            return nullptr;
        }
        it->second.lastUsed = Time::frameCount;
        if (now == step) Note(name, step, &it->second);
        return it->second.texture;
    }
    Request(name, step);
    // Meanwhile the nearest step made, preferring a larger one (scaled down reads better).
    auto best = s.steps.lower_bound(step);
    if (best == s.steps.end()) best = std::prev(best);
    best->second.lastUsed = Time::frameCount;
    return best->second.texture;
}

// ---------------------------------------------------------------- rasterising

SDL_Surface* SpriteCache::Rasterise(const std::string& name, int step) {
    Vector2 nat = NaturalSize(name);
    float scale = ScaleOf(step);
    int w = std::clamp(int(std::ceil(nat.x * scale)), 1, kMaxPixels);
    int h = std::clamp(int(std::ceil(nat.y * scale)), 1, kMaxPixels);
    SDL_RWops* rw = SDL_RWFromFile(SpriteCatalog::PathOf(name).c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return surface;
}

SDL_Texture* SpriteCache::MakeTexture(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    return t;
}

void SpriteCache::Store(const std::string& name, int step, SDL_Surface* surface) {
    Sprite& s = sprites_[name];
    s.requested.erase(step);
    if (s.steps.count(step)) {
        if (surface) SDL_FreeSurface(surface);
        return;
    }
    size_t bytes = surface ? size_t(surface->w) * size_t(surface->h) * 4 : 0;
    if (SDL_Texture* t = MakeTexture(surface)) {  // MakeTexture frees the surface
        s.steps[step] = Entry{t, Time::frameCount, -1, bytes};
        std::lock_guard lock(mutex_);
        made_.insert({name, step});
    }
}

// A scene's sizes, noted once per size and visit, so its next load can make them beforehand.
void SpriteCache::Note(const std::string& name, int step, Entry* entry) {
    if (entry && entry->scene == scene_) return;
    if (entry) entry->scene = scene_;
    std::lock_guard lock(mutex_);
    drawn_[scene_].insert({name, step});
}

void SpriteCache::ShowScene(int scene) {
    if (scene == scene_) return;
    scene_ = scene;
    std::lock_guard lock(mutex_);
    drawn_[scene].clear();  // what this visit draws replaces what the last one drew
}

// ---------------------------------------------------------------- background work

void SpriteCache::Request(const std::string& name, int step) {
    Sprite& s = sprites_[name];
    if (!s.requested.insert(step).second) return;
    std::lock_guard lock(mutex_);
    drawn_[scene_].insert({name, step});
    queue_.emplace_back(name, step);
    wake_.notify_one();
}

void SpriteCache::Worker() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        auto [name, step] = queue_.front();
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        SDL_Surface* surface = Rasterise(name, step);
        lock.lock();
        done_.push_back({name, step, surface});
        busy_ = false;
        idle_.notify_all();
    }
}

void SpriteCache::Prepare(int scene) {
    std::vector<Size> todo;
    {
        std::lock_guard lock(mutex_);
        for (const auto& size : drawn_[scene])
            if (!made_.count(size)) todo.push_back(size);
    }
    // A few threads: a loading bar lasts about 1.6 s.
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < todo.size();) {
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
            }
            const auto& [name, step] = todo[i];
            if (NaturalSize(name).x <= 0) continue;
            SDL_Surface* surface = Rasterise(name, step);
            std::lock_guard lock(mutex_);
            done_.push_back({name, step, surface});
        }
    };
    std::vector<std::thread> helpers;
    for (unsigned k = 1; k < std::min(4u, std::max(1u, std::thread::hardware_concurrency() / 2)); ++k)
        helpers.emplace_back(work);
    work();
    for (auto& t : helpers) t.join();
}

void SpriteCache::Cancel() {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    wake_.notify_all();
    idle_.notify_all();
}

// ---------------------------------------------------------------- upload and sweep

void SpriteCache::Upload() {
    std::vector<Done> done;
    {
        std::lock_guard lock(mutex_);
        done.swap(done_);
    }
    for (auto& d : done) Store(d.name, d.step, d.surface);
}

void SpriteCache::Sweep() {
    std::vector<std::pair<std::string, int>> stale;
    for (auto& [name, sprite] : sprites_) {
        size_t left = sprite.steps.size();
        for (auto& [step, e] : sprite.steps)
            if (left > 1 && Time::frameCount - e.lastUsed > kUnusedFrames) {
                stale.emplace_back(name, step);
                --left;
            }
    }
    for (const auto& [name, step] : stale) Evict(name, step);
    KeepWithinBudget();
}

void SpriteCache::KeepWithinBudget() {
    size_t total = 0;
    std::vector<std::tuple<int64_t, std::string, int, size_t>> idle;
    for (const auto& [name, sprite] : sprites_)
        for (const auto& [step, e] : sprite.steps) {
            total += e.bytes;
            if (Time::frameCount - e.lastUsed > kIdleFrames) idle.emplace_back(e.lastUsed, name, step, e.bytes);
        }
    if (total <= kBudgetBytes) return;
    std::sort(idle.begin(), idle.end());
    for (const auto& [used, name, step, bytes] : idle) {
        if (total <= kBudgetBytes) break;
        Evict(name, step);
        total -= bytes;
    }
}

void SpriteCache::Evict(const std::string& name, int step) {
    auto& steps = sprites_[name].steps;
    auto it = steps.find(step);
    if (it == steps.end()) return;
    SDL_DestroyTexture(it->second.texture);
    steps.erase(it);
    std::lock_guard lock(mutex_);
    made_.erase({name, step});
}

size_t SpriteCache::TextureCount() const {
    size_t n = 0;
    for (const auto& [name, sprite] : sprites_) n += sprite.steps.size();
    return n;
}

void SpriteCache::Finish() {
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return stopping_ || (queue_.empty() && !busy_); });
    }
    Upload();
}
