#pragma once
// A new scene or a panel just shown: the sprites it shows for the first time are made first,
// together. Where frames are drawn for a player, a big first sight is made at its exact sizes on
// the workers (its texts rendered meanwhile) while the window keeps the frame it shows (the
// loading screen) and the game waits, so no frame both makes and draws it; at most kMostSeconds.
// Never while someone plays (a thumb on the pad, a key held, a tap on its way): a held frame
// would keep their input from the game, so a fight's new effects are made as before.
#include <chrono>
#include <cstdint>

class Engine;
class Renderer;

class FirstSightHold {
public:
    static constexpr double kMostSeconds = 3;  // a first sight taking longer is drawn as it is
    struct Hold {
        int frames = 0;    // frames the window kept its last frame
        double ms = 0;     // from the first of them to the frame drawn
        bool cut = false;  // drawn with some still to make (over kMostSeconds)
    };

    bool enabled = false;  // frames are drawn for a player and workers make first sights
    // Before a frame is drawn; true: keep the frame shown, the game waits. `uploaded`: textures
    // the frame made (a frame that uploaded is held one more, so the first shown makes none).
    bool Check(Engine& engine, Renderer& renderer, size_t uploaded);
    bool holding() const { return holding_; }
    Hold last() const { return last_; }

private:
    using Clock = std::chrono::steady_clock;
    uint64_t epoch_ = 0;    // the object hierarchy last walked ahead
    bool holding_ = false;
    bool allMade_ = true;   // the last walk ahead of a frame found nothing to make
    Clock::time_point start_;
    int frames_ = 0;
    Hold last_;
};
