#pragma once
#include <cstdint>

// Frame time as the scripts read it. Written by the engine at the start of each frame.
struct Time {
    static inline float timeScale = 1.0f;         // 0 stops game time
    static inline float deltaTime = 0.0f;         // unscaledDeltaTime * timeScale
    static inline float unscaledDeltaTime = 0.0f;
    static inline double time = 0.0;              // game seconds since start
    static inline double unscaledTime = 0.0;      // real seconds since start
    static inline int64_t frameCount = 0;
    static void Reset() { timeScale = 1; deltaTime = 0; unscaledDeltaTime = 0; time = 0; unscaledTime = 0; frameCount = 0; }
};
