#pragma once
#include <vector>

#include "platform/Math.h"

// Back is the phone's back (the browser's back, Android's back key); Esc on a desktop does the same.
enum class Key { Left, Right, Up, Down, W, A, S, D, Num1, Num2, Num3, Num4, Num5, B, T, Escape, Space, Enter, F11, Back, Count };

enum class PointerAction { Down, Move, Up };

// A game controller's buttons, named as SDL's game controller names them (the browser's standard
// gamepad maps onto the same). The triggers count as buttons once pulled past half way.
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, LeftTrigger, RightTrigger, Count
};
enum class PadAxis { LeftX, LeftY, LeftTrigger, RightTrigger };

// Pointer ids: the mouse is one pointer; each finger on a touch screen is its own, numbered by
// the backend from kFirstFinger up for as long as it touches.
inline constexpr int kMousePointer = 0;
inline constexpr int kFirstFinger = 1;

struct PointerInput {
    PointerAction action;
    Vector2 position;  // canvas pixels
    int pointerId = kMousePointer;
};

// One pointer as polled this frame.
struct PointerState {
    int id = kMousePointer;
    Vector2 position;  // canvas pixels
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame
};

// Polled input, the keys and the game controllers. Backends queue raw input between frames; the engine latches it at
// the start of each frame. The Mouse* calls follow the primary pointer: the first one to go down
// while none was held (the mouse, or the first finger of a touch), until it lifts.
class Input {
public:
    // --- polled by scripts ---
    static bool GetMouseButtonDown(int button = 0);  // the primary pointer went down this frame
    static bool GetMouseButton(int button = 0);      // held
    static bool GetMouseButtonUp(int button = 0);    // went up this frame
    static Vector3 mousePosition();                  // canvas pixels
    static int primaryPointer();                     // its id
    // Every pointer held this frame or lifted in it, in the order they went down (and the mouse
    // while it hovers).
    static const std::vector<PointerState>& pointers();
    static int touchCount();  // pointers held now
    // A pointer or key held, or a press, release or key queued: someone is playing right now
    // (a hovering mouse is not).
    static bool Busy();
    // Real seconds since the last frame in which a pointer or key was held, pressed or released
    // (infinite before any).
    static double IdleSeconds();
    static bool GetKey(Key k);
    static bool GetKeyDown(Key k);
    static bool GetKeyUp(Key k);

    // Game controllers: every connected one counts, as if they were one. The stick reads -1..1
    // on each axis (y down, as on the canvas), 0 inside its dead zone.
    static bool GetPadButton(PadButton b);
    static bool GetPadButtonDown(PadButton b);
    static bool GetPadButtonUp(PadButton b);
    static Vector2 PadStick();
    static int PadsConnected();
    static bool PadConnectedNow();     // one came this frame
    static bool PadDisconnectedNow();  // one went this frame

    // --- fed by backends and the automation driver ---
    static void QueuePointer(PointerAction action, Vector2 position, int pointerId = kMousePointer);
    static void QueueKey(Key k, bool down);
    // pad: the backend's id of the controller. A controller that goes lets go of what it held.
    static void QueuePadDevice(int pad, bool connected);
    static void QueuePadButton(int pad, PadButton b, bool down);
    static void QueuePadAxis(int pad, PadAxis axis, float value);  // -1..1, triggers 0..1

    // --- engine ---
    static void BeginFrame();
    static const std::vector<PointerInput>& FramePointerEvents();
    static void Reset();
};
