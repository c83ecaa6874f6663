/*
 * Turns a back press into one action: the topmost panel closes, or with none shown the screen's
 * onBack runs.
 */
#include "platform/BackKey.h"

#include "platform/Dismissable.h"
#include "platform/Engine.h"
#include "platform/Input.h"

bool BackKey::Pressed() { return Input::GetKeyDown(Key::Back) || Input::GetKeyDown(Key::Escape); }

bool BackKey::PadPressed() { return Input::GetPadButtonDown(PadButton::B) || Input::GetPadButtonDown(PadButton::Back); }

void BackKey::Update() {
    // padBack is asked only about controller presses; the back key and Esc ignore it.
    if (Pressed() || (PadPressed() && (!padBack || padBack()))) Back();
}

void BackKey::Back() {
    if (Dismissable* panel = Dismissable::Topmost(Engine::Get())) {
        panel->Close();
        return;
    }
    if (onBack) onBack();
}
