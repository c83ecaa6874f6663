#pragma once
// The phone's vibration as the browser offers it (navigator.vibrate): a browser without it (a
// desktop's, iOS Safari) offers no buzz and the settings hide the toggle. Built only for the
// browser.
#include "platform/Haptics.h"

class BrowserHaptics : public Haptics {
public:
    BrowserHaptics();
    bool Supported() const override { return supported_; }
    void Pulse(int milliseconds) override;

private:
    bool supported_ = false;
};
