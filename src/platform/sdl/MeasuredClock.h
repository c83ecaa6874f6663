#pragma once
// A frame's measured length from SDL's performance counter, at most kLongest: a stall is one
// long frame, never a jump of the game.
#include <SDL2/SDL_timer.h>

#include <algorithm>

#include "platform/backend/FrameClock.h"

class MeasuredClock : public FrameClock {
public:
    static constexpr float kLongest = 0.1f;
    float Next() override {
        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = float(double(now - last_) / double(SDL_GetPerformanceFrequency()));
        last_ = now;
        return std::clamp(dt, 0.0f, kLongest);
    }

private:
    Uint64 last_ = SDL_GetPerformanceCounter();
};
