/*
 * Opens and closes SDL game controllers as their device events arrive, and passes their buttons
 * and axes to Input. Translate is the way in: device events go to Added and Removed, which keep
 * the shared table of open controllers, and button and axis events are checked against that table
 * before they are mapped and queued. Start has to bring up SDL's controller layer before such
 * events come. PumpOnly feeds the same Translate from SDL's queue.
 */
#include "platform/sdl/SdlControllers.h"

#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <vector>

#include "platform/Input.h"
#include "platform/Log.h"

namespace {

// Open controllers by their SDL instance id.
std::map<SDL_JoystickID, SDL_GameController*>& Controllers() {
    static std::map<SDL_JoystickID, SDL_GameController*> open;
    return open;
}

std::optional<PadButton> ButtonOf(Uint8 b) {
    switch (b) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
        case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
        case SDL_CONTROLLER_BUTTON_GUIDE: return PadButton::Guide;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return PadButton::LeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return PadButton::RightStick;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
        default: return std::nullopt;
    }
}

// SDL's right stick axes have no case here, so they fall to nullopt and Translate takes their
// motion without queuing anything.
std::optional<PadAxis> AxisOf(Uint8 a) {
    switch (a) {
        case SDL_CONTROLLER_AXIS_LEFTX: return PadAxis::LeftX;
        case SDL_CONTROLLER_AXIS_LEFTY: return PadAxis::LeftY;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return PadAxis::LeftTrigger;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return PadAxis::RightTrigger;
        default: return std::nullopt;
    }
}

void Added(int deviceIndex) {
    SDL_GameController* pad = SDL_GameControllerOpen(deviceIndex);
    if (!pad) {
        Log::Error(std::string("a game controller could not be opened: ") + SDL_GetError());
        return;
    }
    // The added event carries a device index, which shifts as devices come and go. Later events
    // carry the instance id, so that is the key the table uses.
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    auto& open = Controllers();
    if (open.count(id)) {  // reported twice (at start and by the layer's own scan): one is enough
        // SDL counts repeated opens of one device, so this close only gives back the extra
        // reference and the stored controller stays open.
        SDL_GameControllerClose(pad);
        return;
    }
    open[id] = pad;
    const char* name = SDL_GameControllerName(pad);
    Log::Info(std::string("game controller connected: ") + (name ? name : "unnamed"));
    Input::QueuePadDevice(int(id), true);
}

void Removed(SDL_JoystickID id) {
    auto& open = Controllers();
    auto it = open.find(id);
    // Input hears of a disconnect only for an id that is in the table; a second removal of the
    // same controller ends here.
    if (it == open.end()) return;
    SDL_GameControllerClose(it->second);
    open.erase(it);
    Log::Info("game controller disconnected");
    Input::QueuePadDevice(int(id), false);
}

// Sint16 reaches one step further below zero than above it, so each side has its own divisor:
// -32768 gives -1, 32767 gives 1 and -16384 gives -0.5.
float AxisValue(Sint16 v) { return v < 0 ? float(v) / 32768.0f : float(v) / 32767.0f; }

}  // namespace

bool SdlControllers::Start() {
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Error(std::string("no game controllers: ") + SDL_GetError());
        return false;
    }
    return true;
}

void SdlControllers::Stop() {
    // The table holds the pointers needed for closing, so it is emptied afterwards. No disconnect
    // is queued to Input, and SDL's controller layer stays up.
    for (auto& [id, pad] : Controllers()) SDL_GameControllerClose(pad);
    Controllers().clear();
}

int SdlControllers::Open() { return int(Controllers().size()); }

bool SdlControllers::Translate(const SDL_Event& e) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED: Added(e.cdevice.which); return true;
        case SDL_CONTROLLERDEVICEREMOVED: Removed(e.cdevice.which); return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // True here means "a controller's event, done with", even though nothing is queued for
            // an id that is not open.
            if (!Controllers().count(e.cbutton.which)) return true;
            if (auto b = ButtonOf(e.cbutton.button))
                Input::QueuePadButton(int(e.cbutton.which), *b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (!Controllers().count(e.caxis.which)) return true;
            if (auto a = AxisOf(e.caxis.axis)) Input::QueuePadAxis(int(e.caxis.which), *a, AxisValue(e.caxis.value));
            return true;
        default: return false;
    }
}

void SdlControllers::PumpOnly() {
    // SDL_PeepEvents does not gather new events itself, so the pump has to come first.
    SDL_PumpEvents();
    SDL_Event events[64];
    int n = 0;
    // The type range leaves other events in SDL's queue. With 100 waiting, the batches are 64, 36
    // and then 0, which ends the loop, as would the negative result of an error.
    while ((n = SDL_PeepEvents(events, 64, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION, SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < n; ++i) Translate(events[i]);
    // The raw joystick events behind them are of no use here; they would only pile up.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}
