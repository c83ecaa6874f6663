#pragma once
// The browser page as the game's device (phone.js is its page half): a wake lock in battle, a
// page that cannot quit, the profile's storage as the browser keeps it, a save as a download and
// from a picked file, the install prompt, a new version the service worker holds, and the
// canvas's sharpness and frame rate. Built only for the browser.
#include "platform/Device.h"

class BrowserDevice : public Device {
public:
    void KeepScreenOn(bool on) override;
    void SetSharp(bool sharp) override;
    bool OffersSharp() const override;
    void SetBatterySaver(bool saver) override;
    bool CanQuit() const override { return false; }
    bool UpdateReady() const override;
    void RestartForUpdate() override;
    Install InstallOffer() const override;
    std::string InstallHowTo() const override;
    void StartInstall() override;
    Storage StorageState() const override;
    std::string WriteSaveFile(const std::string& text, std::string* error) override;
    void ReadSaveFile(size_t maxBytes, FileDone done) override;
};
