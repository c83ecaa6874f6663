#pragma once
// Turns SDL's events into the engine's input: the left mouse button drives the mouse pointer in
// canvas pixels; every finger of a touch screen (SDL finger events, on the desktop and in the
// browser alike) is a pointer of its own, numbered from kFirstFinger while it touches. The
// mouse events SDL makes up from touches are dropped, so a finger never counts twice. Game
// controllers go to SdlControllers.
#include "platform/backend/InputSource.h"

union SDL_Event;

using SdlFrameEvents = WindowEvents;

class SdlEvents {
public:
    static SdlFrameEvents Pump();
    // One event; for loops that poll SDL themselves (the browser's frame callback).
    static void Translate(const SDL_Event& e, SdlFrameEvents& out);
    static void ForgetFingers();  // tests
};
