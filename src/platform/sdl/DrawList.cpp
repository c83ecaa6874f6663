/*
 * Keeps a frame's drawing calls as a flat list, so the frame can be compared with another before
 * anything is drawn. Start empties the list and sets the view, the recording calls append in
 * drawing order, DrawsLike weighs the result against the list on show, and Replay turns it into
 * SDL calls. The vertices of all geometries share one array, each command holding its own range.
 * Textures are kept as bare pointers, so they must outlive the list's last Replay.
 */
#include "platform/sdl/DrawList.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace {
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
constexpr float kRadians = 3.14159265f / 180.0f;
}  // namespace

// ---------------------------------------------------------------- recording

void DrawList::Start(View view) {
    view_ = view;
    commands_.clear();
    vertices_.clear();
}

void DrawList::Clear(SDL_Color color) {
    Command c;
    c.kind = Kind::Clear;
    c.color = color;
    c.blend = false;
    commands_.push_back(c);
}

void DrawList::Copy(SDL_Texture* t, SDL_Color mod, bool blend, const SDL_Rect* src, SDL_FRect dst, float angle,
                    SDL_RendererFlip flip) {
    Command c;
    c.kind = Kind::Copy;
    c.texture = t;
    c.color = mod;
    c.blend = blend;
    c.cut = src != nullptr;
    if (src) c.src = *src;
    c.dst = dst;
    c.angle = angle;
    c.flip = flip;
    commands_.push_back(c);
}

void DrawList::Geometry(SDL_Texture* t, bool blend, const std::vector<SDL_Vertex>& vertices) {
    Command c;
    c.kind = Kind::Geometry;
    c.texture = t;
    c.blend = blend;
    // An offset and not a pointer, since the shared array may move as it grows: after a geometry
    // of 6 vertices the next starts at 6.
    c.firstVertex = uint32_t(vertices_.size());
    c.vertices = uint32_t(vertices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    commands_.push_back(c);
}

void DrawList::Fill(SDL_FRect r, SDL_Color color) { Plain(Kind::Fill, r, color); }
void DrawList::Outline(SDL_FRect r, SDL_Color color) { Plain(Kind::Outline, r, color); }

void DrawList::Line(float x0, float y0, float x1, float y1, SDL_Color color) {
    Plain(Kind::Line, {x0, y0, x1 - x0, y1 - y0}, color);  // kept as its start and its extent
}

// A command of one colour and no texture: blended when the colour is not opaque.
void DrawList::Plain(Kind kind, SDL_FRect r, SDL_Color color) {
    Command c;
    c.kind = kind;
    c.color = color;
    c.blend = color.a < 255;
    c.dst = r;
    commands_.push_back(c);
}

void DrawList::Clip(const SDL_Rect* clip) {
    Command c;
    c.kind = clip ? Kind::Clip : Kind::NoClip;
    if (clip) c.src = *clip;
    commands_.push_back(c);
}

// ---------------------------------------------------------------- comparing

bool DrawList::DrawsLike(const DrawList& shown) const {
    // Equal views come first because the checks below scale both lists by this one's view; equal
    // lengths keep index i valid in both.
    if (!(view_ == shown.view_) || commands_.size() != shown.commands_.size()) return false;
    // Measure against the list on show, not the one recorded last: moves of 0.4 pixels a frame
    // pass twice, then fail at 1.2 from the shown place.
    for (size_t i = 0; i < commands_.size(); ++i)
        if (!Same(commands_[i], shown.commands_[i], shown)) return false;
    return true;
}

// Each corner within kStillPixels of where it was, in output pixels.
bool DrawList::Near(SDL_FRect a, SDL_FRect b) const {
    const float sx = view_.scaleX, sy = view_.scaleY;
    // Two opposite corners are checked, so growth counts as well as movement. At scale 1.5 a shift
    // of 0.6 canvas pixels is 0.9 in the output and passes; 0.7 is 1.05 and fails.
    return std::fabs(a.x - b.x) * sx < kStillPixels && std::fabs(a.y - b.y) * sy < kStillPixels &&
           std::fabs(a.x + a.w - b.x - b.w) * sx < kStillPixels && std::fabs(a.y + a.h - b.y - b.h) * sy < kStillPixels;
}

bool DrawList::Same(const Command& a, const Command& b, const DrawList& other) const {
    if (a.kind != b.kind || a.texture != b.texture || a.blend != b.blend || a.cut != b.cut || a.flip != b.flip ||
        !SameColor(a.color, b.color))
        return false;
    if ((a.cut || a.kind == Kind::Clip) && !SameRect(a.src, b.src)) return false;
    if (!Near(a.dst, b.dst)) return false;
    if (a.angle != b.angle) {
        // A turn moves the corners by the angle times the half diagonal.
        const float half = 0.5f * std::hypot(a.dst.w * view_.scaleX, a.dst.h * view_.scaleY);
        // For a picture 200 by 200 output pixels half is about 141, so 0.4 degrees (0.99 pixels)
        // passes and 0.5 (1.23) fails. The difference is not wrapped: 359 against 1 counts as 358
        // degrees.
        if (std::fabs(a.angle - b.angle) * kRadians * half >= kStillPixels) return false;
    }
    if (a.vertices != b.vertices) return false;
    for (uint32_t k = 0; k < a.vertices; ++k) {
        const SDL_Vertex& va = vertices_[a.firstVertex + k];
        const SDL_Vertex& vb = other.vertices_[b.firstVertex + k];
        if (!SameColor(va.color, vb.color) || std::fabs(va.position.x - vb.position.x) * view_.scaleX >= kStillPixels ||
            std::fabs(va.position.y - vb.position.y) * view_.scaleY >= kStillPixels)
            return false;
    }
    return true;
}

// ---------------------------------------------------------------- replaying

void DrawList::Replay(SDL_Renderer* renderer, SDL_Surface* softwareTarget) const {
    for (const Command& c : commands_) {
        const SDL_BlendMode blend = c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        switch (c.kind) {
            case Kind::Clear:
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, 255);
                SDL_RenderClear(renderer);
                break;
            case Kind::Copy:
                // A texture keeps its mods and blend mode from one draw to the next, so each copy
                // sets them all: the same picture may be drawn tinted once and plain after.
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_SetTextureBlendMode(c.texture, blend);
                if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(renderer, c.texture, c.cut ? &c.src : nullptr, &c.dst);
                else
                    SDL_RenderCopyExF(renderer, c.texture, c.cut ? &c.src : nullptr, &c.dst, c.angle, nullptr, c.flip);
                break;
            case Kind::Geometry:
                if (c.texture) {
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);  // the vertices carry the colour
                    SDL_SetTextureAlphaMod(c.texture, 255);
                    SDL_SetTextureBlendMode(c.texture, blend);
                }
                SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.firstVertex, int(c.vertices), nullptr, 0);
                break;
            case Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer, blend);
                // The direct blend is tried first for a see-through fill; when it declines, SDL
                // draws the fill as usual.
                if (c.blend && c.color.a > 0 && BlendIntoSurface(renderer, softwareTarget, c.dst, c.color)) break;
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                break;
            case Kind::Outline:
                SDL_SetRenderDrawBlendMode(renderer, blend);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderDrawRectF(renderer, &c.dst);
                break;
            case Kind::Line:
                SDL_SetRenderDrawBlendMode(renderer, blend);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderDrawLineF(renderer, c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h);
                break;
            case Kind::Clip: SDL_RenderSetClipRect(renderer, &c.src); break;
            case Kind::NoClip: SDL_RenderSetClipRect(renderer, nullptr); break;
        }
    }
}

// Two channels at a time in 32-bit pixels with red at bits 16-23: the same sum the renderer's
// blend makes, a byte off at most. Only for the window surface itself (not a target texture).
bool DrawList::BlendIntoSurface(SDL_Renderer* renderer, SDL_Surface* s, SDL_FRect r, SDL_Color c) const {
    // False hands the fill back to SDL: without a surface, with a target texture set, or when the
    // pixels may not be touched without a lock.
    if (!s || SDL_GetRenderTarget(renderer) || SDL_MUSTLOCK(s)) return false;
    const Uint32 format = s->format->format;
    // Both formats have red at bits 16-23, green at 8-15 and blue at 0-7, the layout the sums
    // below rely on.
    if (format != SDL_PIXELFORMAT_RGB888 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    const float sx = view_.scaleX, sy = view_.scaleY;
    SDL_Rect view{};
    SDL_RenderGetViewport(renderer, &view);
    // Start and end edges are rounded alike, so fills that meet at 10.4 both land on 10, with no
    // gap and no column blended twice.
    const int x0 = std::max({0, int(std::lround(view.x * sx + r.x * sx))});
    const int y0 = std::max({0, int(std::lround(view.y * sy + r.y * sy))});
    const int vx1 = int(std::lround((view.x + view.w) * sx)), vy1 = int(std::lround((view.y + view.h) * sy));
    const int x1 = std::min({s->w, vx1, int(std::lround(view.x * sx + (r.x + r.w) * sx))});
    const int y1 = std::min({s->h, vy1, int(std::lround(view.y * sy + (r.y + r.h) * sy))});
    SDL_RenderFlush(renderer);  // what is queued lands first
    if (x1 <= x0 || y1 <= y0) return true;
    // The weights add up to 256, so the shift by 8 is the division and no channel's sum passes 255
    // * 256 = 65280. That fits 16 bits, so blue never carries into red.
    const Uint32 a = c.a, keep = 256 - a;
    // The fill's share is the same for every pixel, so it is worked out once. Green goes apart
    // because each sum needs 16 bits and its neighbours are 8 away.
    const Uint32 rbAdd = ((Uint32(c.r) << 16) | c.b) * a, gAdd = (Uint32(c.g) << 8) * a;
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + size_t(y) * size_t(s->pitch));
        for (int x = x0; x < x1; ++x) {
            const Uint32 p = row[x];
            // Red 200 under a fill of red 100 at alpha 64: (200 * 192 + 100 * 64) >> 8 = 175.
            const Uint32 rb = (((p & 0xFF00FFu) * keep + rbAdd) >> 8) & 0xFF00FFu;
            const Uint32 g = (((p & 0x00FF00u) * keep + gAdd) >> 8) & 0x00FF00u;
            row[x] = (p & 0xFF000000u) | rb | g;
        }
    }
    return true;
}
