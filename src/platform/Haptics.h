#pragma once
// A short buzz of the device in the player's hand. A phone's browser that offers
// navigator.vibrate gives one (web/BrowserHaptics); this base is a device without: it offers
// none and ignores a pulse. RecordingHaptics keeps what was asked, for the tests.
#include <vector>

class Haptics {
public:
    virtual ~Haptics() = default;
    virtual bool Supported() const { return false; }
    virtual void Pulse(int milliseconds) { (void)milliseconds; }
};

class RecordingHaptics : public Haptics {
public:
    bool supported = true;
    std::vector<int> pulses;  // the length of each pulse asked for, in order

    bool Supported() const override { return supported; }
    void Pulse(int milliseconds) override {
        if (supported) pulses.push_back(milliseconds);
    }
};
