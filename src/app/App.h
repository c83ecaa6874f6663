#pragma once
// The desktop game: the SDL window (or headless), the engine with the game's scenes, and the
// automation driver or autoplay bot when asked for. Start, then Run until quit.
#include <cstdint>
#include <memory>
#include <string>

#include "app/Flags.h"
#include "app/PortraitCard.h"

class AutomationDriver;
class Autoplay;
class Device;
class Engine;
class MixerOutput;
class Profile;
class ProfileLock;
class SceneRenderer;
class SdlVideo;
class SpriteCache;
class SqliteStore;
class TextCache;

class App {
public:
    explicit App(Flags flags);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    int Start();  // 0, or the exit status after printing what failed
    // --export-profile or --import-profile: the profile as a save file, out or in, no window.
    int TransferProfile();
    int Run();    // the frame loop; the exit status
    void Frame(float dt);
    bool Screenshot(const std::string& file, std::string* error);
    void Render();  // draws and shows the current frame (headless draws only its first by itself)
    // Headless, as a window: every frame drawn (Render called after each Frame), first sights
    // held for, and loads preparing the sizes drawn on the last visit.
    void DrawEveryFrame();
    // The sizes each scene drew kept beside the profile (windowed: always) and read back now.
    void KeepSpriteSizes();
    bool holding() const { return holding_; }  // the last Render kept the frame shown before
    struct Hold {
        int frames = 0;     // frames the window kept its last frame
        double ms = 0;      // from the first of them to the frame drawn
        bool cut = false;   // drawn with some still to make (over kHoldSeconds)
    };
    Hold lastHold() const { return lastHold_; }
    SceneRenderer& renderer() { return *renderer_; }

    Engine& engine() { return *engine_; }
    int64_t frames() const { return frames_; }

    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr double kHoldSeconds = 3;  // a first sight taking longer is drawn as it is
    static constexpr double kUploadMs = 6;     // textures made from finished sprites, a frame

private:
    bool StartScreenAndSound(const std::string& root, std::string* error);
    bool OpenProfile(std::string* error);
    bool StartEngine(std::string* error);  // the engine, the content, the first scene
    void StartDrivers();                   // the autoplay bot and the automation driver
    void PrepareLoadsOffFrame();
    std::string SpriteSizesHeader() const;
    void SaveSpriteSizes();
    bool HoldForFirstSight();  // true: keep the frame shown, the game waits
    int RunAutomationHeadless();
    int RunWindowed();
    void PaceFrames(uint64_t frameStart) const;
    void EnterBackground();  // focus lost, app switched away, page hidden
    void EnterForeground();  // and back
#ifdef __EMSCRIPTEN__
public:
    std::string Automate(const std::string& line);  // one automation line, its reply
    void CanvasToPage(float x, float y, float* pageX, float* pageY) const;  // CSS pixels
    void SetSafeArea(Insets insets);                                          // CSS pixels
private:
    int RunInBrowser();
    void BrowserFrame();
    uint64_t lastCounter_ = 0;
#endif
    std::string ProfilePath() const;
    void Say(const std::string& line) const;  // progress: stdout, or stderr when stdout carries replies
    int FinishSaving(int status);             // last save; non-zero when progress is left unsaved

    Flags flags_;
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<SpriteCache> sprites_;
    uint64_t preparedEpoch_ = 0;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<MixerOutput> mixer_;
    std::unique_ptr<ProfileLock> lock_;  // held from before the profile opens until after it closes
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<Profile> profile_;  // the one writer of store_
    std::unique_ptr<Device> device_;    // the desktop or the page around the game
    int heroCount_ = 0;                 // bounds the profile's hero ids once the catalogue is read
    std::unique_ptr<Engine> engine_;  // after the store, mixer and sprites: it goes first
    std::unique_ptr<Autoplay> bot_;
    std::unique_ptr<AutomationDriver> driver_;
    PortraitCard portrait_;
    int64_t frames_ = 0;
    bool drawnOnce_ = false;
    bool steppedByDriver_ = false;  // the browser build's driver steps frames it does not draw
    bool driverStep_ = false;       // a frame the desktop driver steps
    bool holdForFirstSight_ = false;
    bool holding_ = false;
    bool allMade_ = true;  // the last walk ahead of a frame found nothing to make
    size_t uploaded_ = 0;  // textures made this frame
    uint64_t holdStart_ = 0;
    int heldFrames_ = 0;
    Hold lastHold_;
    std::string spriteSizesPath_;  // empty: not kept
};

// main(): flags, then the app. Status 2 for a bad command line, 1 when the start fails.
int RunGame(int argc, const char* const* argv);
