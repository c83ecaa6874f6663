#pragma once
#include <vector>

#include "platform/Math.h"

enum class Key { Left, Right, Up, Down, W, A, S, D, Num1, Num2, Num3, Num4, Num5, B, T, Escape, Space, Enter, F11, Count };

enum class PointerAction { Down, Move, Up };

struct PointerInput {
    PointerAction action;
    Vector2 position;  // canvas pixels
};

// Polled input for the primary pointer and the keys. Backends queue raw input between frames;
// the engine latches it at the start of each frame.
class Input {
public:
    // --- polled by scripts ---
    static bool GetMouseButtonDown(int button = 0);  // went down this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // went up this frame
    static Vector3 mousePosition();                  // canvas pixels
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);

    // --- fed by backends and the automation driver ---
    static void QueuePointer(PointerAction action, Vector2 position);
    static void QueueKey(Key k, bool down);

    // --- engine ---
    static void BeginFrame();
    static const std::vector<PointerInput>& FramePointerEvents();
    static void Reset();
};
