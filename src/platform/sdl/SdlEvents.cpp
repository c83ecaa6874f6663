#include "platform/sdl/SdlEvents.h"

#include <SDL2/SDL.h>

#include <optional>

#include "platform/Input.h"

namespace {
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
        default: return std::nullopt;
    }
}
}  // namespace

SdlFrameEvents SdlEvents::Pump() {
    SdlFrameEvents out;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: out.quit = true; break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
                out.lostFocus = true;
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
                break;
            // With a logical size set, SDL reports mouse positions in canvas pixels.
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointer(PointerAction::Down, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointer(PointerAction::Up, {float(e.button.x), float(e.button.y)});
                break;
            case SDL_MOUSEMOTION:
                Input::QueuePointer(PointerAction::Move, {float(e.motion.x), float(e.motion.y)});
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (e.key.repeat) break;
                auto k = KeyOf(e.key.keysym.sym);
                if (!k) break;
                bool down = e.type == SDL_KEYDOWN;
                if (*k == Key::F11 && down) out.toggleFullscreen = true;
                Input::QueueKey(*k, down);
                break;
            }
            default: break;
        }
    }
    return out;
}
