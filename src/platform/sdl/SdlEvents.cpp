/*
 * Drains SDL's event queue at each Pump, sending keys, mouse and fingers to Input and gathering
 * news of the window in the SdlFrameEvents it returns. Each event passes through Translate, which
 * offers it to SdlControllers first and handles what that declines. The table of fingers outlives
 * a Pump, because a touch can last many frames. The result's flags build up over one drain, so the
 * order of focus events within it matters.
 */
#include "platform/sdl/SdlEvents.h"

#include <SDL2/SDL.h>

#include <map>
#include <optional>
#include <set>

#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/sdl/SdlControllers.h"

namespace {
// Matches the keycode, which follows the user's keyboard layout, not the key's place on the board.
// The digits and Enter of the keypad share a Key with their main counterparts.
std::optional<Key> KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_w: return Key::W;
        case SDLK_a: return Key::A;
        case SDLK_s: return Key::S;
        case SDLK_d: return Key::D;
        case SDLK_1:
        case SDLK_KP_1: return Key::Num1;
        case SDLK_2:
        case SDLK_KP_2: return Key::Num2;
        case SDLK_3:
        case SDLK_KP_3: return Key::Num3;
        case SDLK_4:
        case SDLK_KP_4: return Key::Num4;
        case SDLK_5:
        case SDLK_KP_5: return Key::Num5;
        case SDLK_b: return Key::B;
        case SDLK_t: return Key::T;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Enter;
        case SDLK_F11: return Key::F11;
        case SDLK_AC_BACK: return Key::Back;
        default: return std::nullopt;
    }
}

// SDL's finger ids are large and arbitrary; pointers get small ids, reused once a finger lifts.
std::map<SDL_FingerID, int>& Fingers() {
    static std::map<SDL_FingerID, int> fingers;
    return fingers;
}

// Gives the id a finger already holds, or assigns one if it is pressing. An unknown finger that is
// not pressing gets -1 and no entry.
int PointerOfFinger(SDL_FingerID finger, bool pressing) {
    auto& fingers = Fingers();
    if (auto it = fingers.find(finger); it != fingers.end()) return it->second;
    if (!pressing) return -1;
    std::set<int> used;
    for (const auto& entry : fingers) used.insert(entry.second);
    // Takes the lowest free id: when fingers hold kFirstFinger, kFirstFinger + 1 and kFirstFinger
    // + 2 and the middle one lifts, the next press gets kFirstFinger + 1.
    int id = kFirstFinger;
    while (used.count(id)) ++id;
    fingers[finger] = id;
    return id;
}

// Finger positions come as 0..1 of the window, which the canvas covers exactly.
Vector2 CanvasPoint(float x, float y) { return {x * float(Screen::width), y * float(Screen::height)}; }

void Finger(const SDL_TouchFingerEvent& f, PointerAction action) {
    const int id = PointerOfFinger(f.fingerId, action == PointerAction::Down);
    if (id < 0) return;  // a finger that went down before we listened
    Input::QueuePointer(action, CanvasPoint(f.x, f.y), id);
    // Erased only after the Up is queued under its id; from here on the next press may reuse that
    // id.
    if (action == PointerAction::Up) Fingers().erase(f.fingerId);
}
}  // namespace

// No Up is queued for the fingers dropped, and one still touching is ignored until it presses
// again.
void SdlEvents::ForgetFingers() { Fingers().clear(); }

SdlFrameEvents SdlEvents::Pump() {
    SdlFrameEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Translate(e, out);
    return out;
}

void SdlEvents::Translate(const SDL_Event& e, SdlFrameEvents& out) {
    if (SdlControllers::Translate(e)) return;
    switch (e.type) {
        case SDL_QUIT: out.quit = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            out.lostFocus = true;
            // A loss cancels a regain seen earlier in the same drain. Gained then lost leaves only
            // lostFocus set; lost then gained leaves both set, so the caller can still see that
            // focus was away.
            out.regainedFocus = false;
            break;
        case SDL_APP_DIDENTERFOREGROUND: out.regainedFocus = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                out.lostFocus = true;
                out.regainedFocus = false;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_RESTORED)
                out.regainedFocus = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) out.resized = true;
            // A restore sets this flag as well as regainedFocus above.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_RESTORED) out.exposed = true;
            break;
        // With a logical size set, SDL reports mouse positions in canvas pixels.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointer(PointerAction::Down, {float(e.button.x), float(e.button.y)}, kMousePointer);
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointer(PointerAction::Up, {float(e.button.x), float(e.button.y)}, kMousePointer);
            break;
        case SDL_MOUSEMOTION:
            // Mouse motion is queued whether or not a button is held, so a Move can reach Input
            // without a Down before it.
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Input::QueuePointer(PointerAction::Move, {float(e.motion.x), float(e.motion.y)}, kMousePointer);
            break;
        case SDL_FINGERDOWN: Finger(e.tfinger, PointerAction::Down); break;
        case SDL_FINGERMOTION: Finger(e.tfinger, PointerAction::Move); break;
        case SDL_FINGERUP: Finger(e.tfinger, PointerAction::Up); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key makes SDL send further key downs marked as repeats. Dropping them gives
            // Input one down per press and keeps a held F11 from toggling fullscreen over and
            // over.
            if (e.key.repeat) break;
            auto k = KeyOf(e.key.keysym.sym);
            if (!k) break;
            bool down = e.type == SDL_KEYDOWN;
            // Only the press sets the flag, while both the press and the release of F11 still go
            // to Input below.
            if (*k == Key::F11 && down) out.toggleFullscreen = true;
            Input::QueueKey(*k, down);
            break;
        }
        default: break;
    }
}
