#pragma once
// A frame's drawing as a list of commands: SceneRenderer's walk records it, Replay draws it into
// an SDL renderer. Two lists draw the same picture when they are made for the same view, their
// commands match one for one (textures, colours, blending, cut-outs, clips) and nothing stands a
// whole output pixel from where it was: a window that shows one need not be drawn the other (a
// menu at rest; a backdrop swaying slower than a pixel a frame steps a pixel at a time).
// Sections: recording, comparing, replaying.
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <vector>

class DrawList {
public:
    // What a list is drawn into: the output's pixels, canvas pixels to them, the target.
    struct View {
        int width = 0, height = 0;
        float scaleX = 1, scaleY = 1;
        const void* target = nullptr;   // the render target, null for the window
        const void* surface = nullptr;  // a software window's surface (see-through fills go there)
        bool operator==(const View&) const = default;
    };
    enum class Kind : uint8_t { Clear, Copy, Geometry, Fill, Outline, Line, Clip, NoClip };
    struct Command {
        Kind kind = Kind::Copy;
        SDL_Color color{255, 255, 255, 255};  // a copy's colour and alpha mod, or what is filled
        bool blend = true;                   // see-through, not copied straight
        bool cut = false;                    // a copy of part of its texture (src)
        SDL_RendererFlip flip = SDL_FLIP_NONE;
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};    // the part copied; a clip's rectangle
        SDL_FRect dst{};   // canvas pixels; a line's ends as x, y to x + w, y + h
        float angle = 0;   // degrees, clockwise, about dst's centre
        uint32_t firstVertex = 0, vertices = 0;  // a geometry's, in vertices()
    };
    // Within this many output pixels of where it was, a picture counts as unmoved.
    static constexpr float kStillPixels = 1.0f;

    // --- recording ---
    void Start(View view);
    void Clear(SDL_Color color);
    void Copy(SDL_Texture* t, SDL_Color mod, bool blend, const SDL_Rect* src, SDL_FRect dst, float angle = 0,
              SDL_RendererFlip flip = SDL_FLIP_NONE);
    void Geometry(SDL_Texture* t, bool blend, const std::vector<SDL_Vertex>& vertices);
    void Fill(SDL_FRect r, SDL_Color color);
    void Outline(SDL_FRect r, SDL_Color color);
    void Line(float x0, float y0, float x1, float y1, SDL_Color color);
    void Clip(const SDL_Rect* clip);  // null: none

    const View& view() const { return view_; }
    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }

    // --- comparing ---
    bool DrawsLike(const DrawList& shown) const;

    // --- replaying ---
    // Into the renderer's current target. See-through fills of the window's own surface (when
    // given and drawn into) are blended there directly: several times faster than SDL's blend.
    void Replay(SDL_Renderer* renderer, SDL_Surface* softwareTarget) const;

private:
    void Plain(Kind kind, SDL_FRect r, SDL_Color color);
    bool Same(const Command& a, const Command& b, const DrawList& other) const;
    bool Near(SDL_FRect a, SDL_FRect b) const;
    bool BlendIntoSurface(SDL_Renderer* renderer, SDL_Surface* s, SDL_FRect r, SDL_Color c) const;

    View view_;
    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
};
