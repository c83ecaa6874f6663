#pragma once
// The pictures a renderer draws, made at the sizes they are drawn. Implements:
//   [x] Upload: pictures made off the frame become drawable, within a time share
//   [x] ShowScene / Prepare: a scene's sizes noted, and made again while it next loads
//   [x] Sweep: what is not drawn any more freed, and the memory budget kept
//   [x] Finish (every size asked for made: screenshots) and Cancel (shutdown)
//   [x] the sizes kept across launches (SizeHistory) for a window of a given shape
// SpriteCache (sdl/): SVG rasterised on a pool of threads, textures made on the frame.
#include <cstddef>

class SizeHistory;

class Sprites {
public:
    virtual ~Sprites() = default;
    virtual size_t Upload(double mostMs) = 0;  // how many became drawable
    virtual void ShowScene(int scene) = 0;
    virtual void Prepare(int scene) = 0;       // any thread
    virtual void Sweep() = 0;
    virtual void Finish() = 0;
    virtual void Cancel() = 0;
    virtual SizeHistory& history() = 0;
};
