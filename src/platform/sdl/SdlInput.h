#pragma once
// The SDL input backend: a frame's pointer, finger, key and game controller events into Input
// (SdlEvents), and what the window asks of the app.
#include "platform/backend/InputSource.h"
#include "platform/sdl/SdlControllers.h"
#include "platform/sdl/SdlEvents.h"

class SdlInput : public InputSource {
public:
    SdlInput() { SdlControllers::Start(); }  // a game is playable without them: a failure is only logged
    WindowEvents Pump() override { return SdlEvents::Pump(); }
};
