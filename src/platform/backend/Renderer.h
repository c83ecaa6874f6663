#pragma once
// Draws what the engine holds. Implements:
//   [x] Draw: the world by draw order through the main camera, then every canvas
//   [x] PrepareFirstSight: the frame walked ahead, its first sights made (or queued) first
//   [x] counts of what a frame made inside itself (a first sight it had to rasterise)
// SceneRenderer (sdl/) draws through an SDL renderer, on a GPU or in software.
#include <cstddef>

class Engine;

class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void Draw(Engine& engine) = 0;
    virtual size_t PrepareFirstSight(Engine& engine, bool ahead) = 0;  // what is left to make
};
