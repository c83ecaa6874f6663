#pragma once
// What the game asks of the device it runs on beyond drawing, sound and input: keeping the screen
// on, whether it can quit, the storage its profile lives in, a save carried in and out as a file,
// installing, a downloaded update, and how sharp and how often frames are drawn. A desktop, a
// browser page and the tests each give their own; this base is a device that offers none of it.
#include <cstddef>
#include <functional>
#include <string>

class Device {
public:
    virtual ~Device() = default;

    // --- the screen ---
    // Kept from dimming or locking while on (a battle being fought), let go when off.
    virtual void KeepScreenOn(bool on) { screenOn_ = on; }
    bool ScreenKeptOn() const { return screenOn_; }
    // Sharp: every pixel the screen has; else at most 2 pixels a point, which fills fewer pixels
    // on a phone of 3 and costs less battery. Battery saver: 30 frames a second instead of 60.
    virtual void SetSharp(bool sharp) { sharp_ = sharp; }
    virtual void SetBatterySaver(bool saver) { saver_ = saver; }
    // Whether Sharp draws more than 2 pixels a point here (a screen that has them, a browser).
    virtual bool OffersSharp() const { return false; }
    bool sharp() const { return sharp_; }
    bool batterySaver() const { return saver_; }
    // Frames of the display shown for each frame the game draws: 1, or 2 for the battery saver.
    int frameInterval() const { return saver_ ? 2 : 1; }

    // --- the app ---
    // False where nothing can be closed (a page cannot close its tab): quitting shows the
    // farewell and the game goes back to its home screen.
    virtual bool CanQuit() const { return true; }
    // A new version is downloaded whole and waits; Restart runs it.
    virtual bool UpdateReady() const { return false; }
    virtual void RestartForUpdate() {}
    enum class Install { None, Offered, HowTo, Installed };
    virtual Install InstallOffer() const { return Install::None; }
    virtual std::string InstallHowTo() const { return {}; }  // one line, with Install::HowTo
    virtual void StartInstall() {}

    // --- storage ---
    enum class Storage { KeptForGood, MayBeCleared, NotKept };
    virtual Storage StorageState() const { return Storage::KeptForGood; }
    // The save as a file the player can carry: a download, or a file beside the profile. Returns
    // where it went (for the player), or "" with *error set.
    virtual std::string WriteSaveFile(const std::string& text, std::string* error) {
        (void)text;
        *error = "this device cannot write files";
        return {};
    }
    // Asks for a save file of at most maxBytes; done gets its text, or an error naming what went
    // wrong (a larger file is refused unread). It may come
    // at once or frames later (a browser's file picker); never, when the player picks nothing.
    using FileDone = std::function<void(const std::string& text, const std::string& error)>;
    virtual void ReadSaveFile(size_t maxBytes, FileDone done) {
        (void)maxBytes;
        done({}, "this device cannot read files");
    }

private:
    bool screenOn_ = false;
    bool sharp_ = false;
    bool saver_ = false;
};
