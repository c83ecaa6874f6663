#include "platform/sdl/VirtualGamepad.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "platform/sdl/SdlControllers.h"

namespace {
struct Plugged {
    int deviceIndex = -1;
    SDL_Joystick* joystick = nullptr;
};
Plugged& Pad() {
    static Plugged pad;
    return pad;
}

// The controller's buttons in SDL's order; the triggers are axes.
int SdlButton(PadButton b) {
    switch (b) {
        case PadButton::LeftTrigger:
        case PadButton::RightTrigger:
        case PadButton::Count: return -1;
        default: return int(b);  // PadButton follows SDL_GameControllerButton up to the d-pad
    }
}

int SdlAxis(PadAxis a) {
    switch (a) {
        case PadAxis::LeftX: return SDL_CONTROLLER_AXIS_LEFTX;
        case PadAxis::LeftY: return SDL_CONTROLLER_AXIS_LEFTY;
        case PadAxis::LeftTrigger: return SDL_CONTROLLER_AXIS_TRIGGERLEFT;
        case PadAxis::RightTrigger: return SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    }
    return -1;
}
}  // namespace

static_assert(int(PadButton::DpadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);

bool VirtualGamepad::Connect(std::string* error) {
    Plugged& pad = Pad();
    if (pad.joystick) return true;
    // The driver presses it while no window has the focus (headless, a window in the background):
    // SDL would drop its events as a real pad's in the background are.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (!SdlControllers::Start()) {
        *error = std::string("SDL's game controllers cannot start: ") + SDL_GetError();
        return false;
    }
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_DPAD_RIGHT + 1;
    desc.button_mask = (1u << desc.nbuttons) - 1;
    desc.axis_mask = (1u << desc.naxes) - 1;
    desc.name = "Virtual game controller";
    pad.deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    if (pad.deviceIndex < 0) {
        *error = std::string("no virtual controller: ") + SDL_GetError();
        return false;
    }
    pad.joystick = SDL_JoystickOpen(pad.deviceIndex);
    if (!pad.joystick) {
        *error = std::string("the virtual controller cannot be opened: ") + SDL_GetError();
        SDL_JoystickDetachVirtual(pad.deviceIndex);
        pad.deviceIndex = -1;
        return false;
    }
    // A raw axis starts at its middle, which for a trigger is half pulled: let them rest.
    SetAxis(PadAxis::LeftTrigger, 0);
    SetAxis(PadAxis::RightTrigger, 0);
    return true;
}

bool VirtualGamepad::Disconnect() {
    Plugged& pad = Pad();
    if (!pad.joystick) return false;
    // The device index of a virtual joystick is its place among all joysticks now.
    const SDL_JoystickID id = SDL_JoystickInstanceID(pad.joystick);
    SDL_JoystickClose(pad.joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    pad = Plugged{};
    return true;
}

bool VirtualGamepad::connected() { return Pad().joystick != nullptr; }

bool VirtualGamepad::SetButton(PadButton b, bool down) {
    Plugged& pad = Pad();
    const int button = SdlButton(b);
    if (!pad.joystick) return false;
    if (button < 0) return SetAxis(b == PadButton::LeftTrigger ? PadAxis::LeftTrigger : PadAxis::RightTrigger, down ? 1.0f : 0.0f);
    return SDL_JoystickSetVirtualButton(pad.joystick, button, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool VirtualGamepad::SetAxis(PadAxis axis, float value) {
    Plugged& pad = Pad();
    if (!pad.joystick) return false;
    const float v = std::clamp(value, -1.0f, 1.0f);
    Sint16 raw = Sint16(v < 0 ? v * 32768.0f : v * 32767.0f);
    // SDL reads a trigger over the raw axis's whole range: its rest is the axis's lowest value.
    if (axis == PadAxis::LeftTrigger || axis == PadAxis::RightTrigger)
        raw = Sint16(std::clamp(v, 0.0f, 1.0f) * 65535.0f - 32768.0f);
    return SDL_JoystickSetVirtualAxis(pad.joystick, SdlAxis(axis), raw) == 0;
}
