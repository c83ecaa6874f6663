#pragma once
// The desktop game: the SDL window (or headless), the engine with the game's scenes, and the
// automation driver or autoplay bot when asked for. Start, then Run until quit.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/Flags.h"
#include "app/PortraitCard.h"
#include "platform/FirstSightHold.h"
#include "platform/backend/FrameLoop.h"

class AutomationDriver;
class Autoplay;
class Device;
class Engine;
class FrameClock;
class Haptics;
class InputSource;
class MixerOutput;
class Profile;
class ProfileLock;
class SceneRenderer;
class SdlVideo;
class Settings;
class Strings;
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
    // The frame as it stands, drawn offscreen: the mean relative luminance of each grid cell.
    bool Luma(int cols, int rows, std::vector<float>* out, std::string* error);
    bool DrawOffscreen(float scale, std::vector<uint32_t>* pixels, int* width, int* height, std::string* error);
    void Render();  // draws and shows the current frame (headless draws only its first by itself)
    // Headless, as a window: every frame drawn (Render called after each Frame), first sights
    // held for, and loads preparing the sizes drawn on the last visit.
    void DrawEveryFrame();
    // The sizes each scene drew kept beside the profile (windowed: always) and read back now.
    void KeepSpriteSizes();
    bool holding() const { return hold_.holding(); }  // the last Render kept the frame shown before
    int64_t presents() const { return presents_; }  // frames presented, a held one again included
    // Frames not drawn because the window showed them already (a menu at rest); the last one was.
    int64_t unchanged() const { return unchanged_; }
    bool idle() const { return idle_; }
    // Nothing drawn nor touched for kRestSeconds: the loop may run its frames slower.
    bool resting() const;
    static constexpr double kRestSeconds = 2;
    // A frame that draws what the window shows is not drawn again: on where the video keeps its
    // picture between presents (a window, the page's canvas), off headless unless asked.
    void KeepShownFrames(bool keep);
    using Hold = FirstSightHold::Hold;
    Hold lastHold() const { return hold_.last(); }
    SceneRenderer& renderer() { return *renderer_; }

    Engine& engine() { return *engine_; }
    int64_t frames() const { return frames_; }

    static constexpr float kStep = 1.0f / 60.0f;
    static constexpr double kUploadMs = 6;     // textures made from finished sprites, a frame

private:
    bool StartScreenAndSound(const std::string& root, std::string* error);
    bool OpenProfile(std::string* error);
    bool StartEngine(std::string* error);  // the engine, the content, the first scene
    void StartDrivers();                   // the autoplay bot and the automation driver
    void PrepareLoadsOffFrame();
    void SaveSpriteSizes();
    void EnterBackground();  // focus lost, app switched away, page hidden
    void EnterForeground();  // and back
#ifdef __EMSCRIPTEN__
public:
    std::string Automate(const std::string& line);  // one automation line, its reply
    void CanvasToPage(float x, float y, float* pageX, float* pageY) const;  // CSS pixels
    void SetSafeArea(Insets insets);                                          // CSS pixels
private:
    int RunInBrowser();
#endif
    std::string ProfilePath() const;
    nlohmann::json MemoryCount() const;
    void TellStartFailure(const std::string& what) const;  // a message box, or the page's notice
    void Say(const std::string& line) const;  // progress: stdout, or stderr when stdout carries replies
    int FinishSaving(int status);             // last save; non-zero when progress is left unsaved

    Flags flags_;
    // The backends (StartScreenAndSound chooses them): video, input, clock, frame loop.
    std::unique_ptr<SdlVideo> video_;
    std::unique_ptr<InputSource> input_;  // none headless: only the driver's pointers
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<FrameLoop> loop_;
    FrameCalls calls_;         // outlives Run: the browser calls frames after main returns
    bool repeatable_ = false;  // headless: fixed steps, instant advert reports, only the first frame drawn
    std::unique_ptr<SpriteCache> sprites_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<SceneRenderer> renderer_;
    std::unique_ptr<MixerOutput> mixer_;
    std::unique_ptr<ProfileLock> lock_;  // held from before the profile opens until after it closes
    std::unique_ptr<SqliteStore> store_;
    std::unique_ptr<Profile> profile_;  // the one writer of store_
    std::unique_ptr<Settings> settings_;  // the player's settings, over profile_
    std::unique_ptr<Haptics> haptics_;    // the device's buzz (none off the browser)
    std::unique_ptr<Strings> strings_;    // every text the player reads, in the locale asked for
    std::unique_ptr<Device> device_;    // the desktop or the page around the game
    int heroCount_ = 0;                 // bounds the profile's hero ids once the catalogue is read
    std::unique_ptr<Engine> engine_;  // after the store, mixer and sprites: it goes first
    std::unique_ptr<Autoplay> bot_;
    std::unique_ptr<AutomationDriver> driver_;
    PortraitCard portrait_;
    int64_t frames_ = 0;
    int64_t presents_ = 0;
    int64_t unchanged_ = 0;
    bool keepShown_ = false;
    bool idle_ = false;  // the last Render drew nothing: the window shows that frame already
    double lastDrawnAt_ = 0;  // Time::unscaledTime of the last frame drawn
    bool drawnOnce_ = false;
    bool steppedByDriver_ = false;  // the browser build's driver steps frames it does not draw
    bool driverStep_ = false;       // a frame the desktop driver steps
    FirstSightHold hold_;
    size_t uploaded_ = 0;  // textures made this frame
    std::string spriteSizesPath_;  // empty: not kept
};

#ifdef __EMSCRIPTEN__
void SetBrowserApp(App* app);  // the app the page's calls reach (WebExports.cpp)
#endif

// main(): flags, then the app. Status 2 for a bad command line, 1 when the start fails.
int RunGame(int argc, const char* const* argv);
