#pragma once
// Back, as a phone means it, for one screen: the phone's back (the browser's, Android's) and Esc
// on a desktop close the topmost panel (Dismissable); with no panel shown they do what the screen
// sets as its own back: return to the screen it came from, pause a fight, ask before leaving.
#include <functional>

#include "platform/Component.h"

class BackKey : public Component {
public:
    BackKey() = default;
    explicit BackKey(std::function<void()> fn) : onBack(std::move(fn)) {}

    std::function<void()> onBack;  // with no panel shown; empty: back does nothing here
    // A controller's B and Back are back too, while this says so (empty: always). A fight uses
    // B to cast, so there they are back only while it stands still.
    std::function<bool()> padBack;

    void Update() override;
    // One back, as if the key had been pressed now.
    void Back();
    static bool Pressed();  // back or Esc went down this frame
    static bool PadPressed();  // a controller's B or Back went down this frame
};
