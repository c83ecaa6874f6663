#pragma once
// The SDL input backend: a frame's pointer, finger and key events into Input (SdlEvents), and
// what the window asks of the app.
#include "platform/backend/InputSource.h"
#include "platform/sdl/SdlEvents.h"

class SdlInput : public InputSource {
public:
    WindowEvents Pump() override { return SdlEvents::Pump(); }
};
