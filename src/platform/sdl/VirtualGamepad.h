#pragma once
// A game controller that exists only in SDL: SDL's virtual joystick, made a game controller
// with every button and axis, so its presses travel the same road as a real pad's (SDL's
// events, SdlControllers, Input). The automation driver and the tests plug it in and out.
#include <string>

#include "platform/Input.h"


class VirtualGamepad {
public:
    // Plugs one in (starting SDL's game controller layer if need be); false with *error set.
    static bool Connect(std::string* error);
    static bool Disconnect();  // false when none is plugged in
    static bool connected();
    // What the controller reports from SDL's next update; false when none is plugged in.
    static bool SetButton(PadButton b, bool down);
    static bool SetAxis(PadAxis axis, float value);  // -1..1, triggers 0..1
};
