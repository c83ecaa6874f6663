#include "app/App.h"
// Sections: command line, start, frames, loops, helpers.

#include <SDL2/SDL.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <random>

#include "app/AdsBridge.h"
#include "app/AutomationDriver.h"
#include "app/Autoplay.h"
#include "app/ContentSetup.h"
#include "app/LostFocusPause.h"
#include "app/StdinLines.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/DesktopDevice.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ProfileLock.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"
#include "platform/SqliteStore.h"
#include "platform/Time.h"
#include "platform/sdl/MixerOutput.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlEvents.h"
#include "platform/sdl/SdlVideo.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/ProfileSchema.h"
#include "profile/SaveFile.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "ads/local/LocalWorker.h"
#include "platform/web/BrowserDevice.h"
#include "platform/web/WebPage.h"
#endif

namespace fs = std::filesystem;

namespace {
constexpr int64_t kSweepEvery = 600;

// SIGTERM, SIGINT and SIGHUP (a closed terminal, a logout) ask for a normal stop: the frame
// loop and a long step end at the next frame, and the profile closes as at any quit. No
// SA_RESTART, so a wait on stdin ends too.
volatile std::sig_atomic_t stopSignal = 0;
void OnStopSignal(int) { stopSignal = 1; }
void CatchStopSignals() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// The folder holding assets/ and data/: the flag, else beside the binary, else the source tree.
std::string DataRoot(const std::string& flag) {
    if (!flag.empty()) return flag;
#ifdef __EMSCRIPTEN__
    return "/game";  // the page's packed files
#endif
    std::error_code ec;
    fs::path exe = fs::canonical("/proc/self/exe", ec);
    if (!ec && fs::is_directory(exe.parent_path() / "assets" / "sprites", ec)) return exe.parent_path().string();
    return KICLASH_SOURCE_DIR;
}

std::string FontPath(const std::string& root, const char* file) {
    std::error_code ec;
    fs::path local = fs::path(root) / "assets" / "fonts" / file;
    if (fs::exists(local, ec)) return local.string();
    return std::string("/usr/share/fonts/truetype/dejavu/") + file;
}
}  // namespace

// ---------------------------------------------------------------- command line

#ifdef __EMSCRIPTEN__
namespace {
App* browserApp = nullptr;
}

// The page's automation entry: one JSON line in, the driver's reply out.
extern "C" EMSCRIPTEN_KEEPALIVE const char* kiclash_automation(const char* line) {
    static std::string reply;
    reply = browserApp ? browserApp->Automate(line ? line : "") : R"({"ok":false,"error":"the game has not started"})";
    return reply.c_str();
}

// The page's safe-area insets (env(safe-area-inset-*)) in CSS pixels, read again on every resize.
extern "C" EMSCRIPTEN_KEEPALIVE void kiclash_page_safe_area(float left, float right, float top, float bottom) {
    if (browserApp) browserApp->SetSafeArea({left, right, top, bottom});
}

// Where a canvas pixel is on the page, in CSS pixels: lets a test touch what the driver finds.
extern "C" EMSCRIPTEN_KEEPALIVE const float* kiclash_canvas_to_page(float x, float y) {
    static float at[2];
    at[0] = x, at[1] = y;
    if (browserApp) browserApp->CanvasToPage(x, y, &at[0], &at[1]);
    return at;
}
#endif

int RunGame(int argc, const char* const* argv) {
    std::string error;
    auto flags = Flags::Parse(argc, argv, &error);
    if (!flags) {
        std::cerr << "kiclash: " << error << "\n" << Flags::Usage();
        return 2;
    }
    if (flags->help) {
        std::cout << Flags::Usage();
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // The browser keeps running frames after main returns: the app lives on.
    static App* app = new App(*flags);
    browserApp = app;
    if (int status = app->Start()) return status;
    return app->Run();
#else
    App app(*flags);
    if (!flags->exportProfile.empty() || !flags->importProfile.empty()) return app.TransferProfile();
    if (int status = app.Start()) return status;
    return app.Run();
#endif
}

App::App(Flags flags) : flags_(std::move(flags)) {}

App::~App() {
    if (sprites_) sprites_->Cancel();  // a scene preparer may still be rasterising
    SaveSpriteSizes();
    driver_.reset();
    bot_.reset();
    engine_.reset();
    if (Prefs::Ready() && store_ && &Prefs::store() == store_.get()) Prefs::Use(nullptr);
    if (profile_ && &GameManager::profile() == profile_.get()) GameManager::Use(nullptr);
    profile_.reset();
    store_.reset();
    lock_.reset();
    Log::SetSink(nullptr);
}

// ---------------------------------------------------------------- start

int App::Start() {
    auto fail = [](const std::string& what) {
        std::cerr << "kiclash: " << what << "\n";
        return 1;
    };
    Log::SetSink([](const LogLine& l) {
        if (l.level == LogLevel::Error)
            SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "%s", l.text.c_str());
        else
            SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "%s", l.text.c_str());
    });
    const std::string root = DataRoot(flags_.data);
    std::error_code ec;
    if (!fs::is_directory(fs::path(root) / "assets" / "sprites", ec))
        return fail("no assets/sprites folder in " + root + " (use --data DIR)");
    Application::assetsPath = root + "/assets";
    Application::dataPath = root + "/data";
    Random::Seed(flags_.seed ? *flags_.seed : std::random_device{}());
    if (flags_.clock) Clock::Set(*flags_.clock);

    std::string error;
    if (!StartScreenAndSound(root, &error)) return fail(error);
    CatchStopSignals();  // after SDL's start, which installs handlers of its own
    if (!OpenProfile(&error)) return fail(error);
    if (!StartEngine(&error)) return fail(error);
    StartDrivers();
    return 0;
}

bool App::StartScreenAndSound(const std::string& root, std::string* error) {
    video_ = std::make_unique<SdlVideo>();
    SdlVideo::Options options;
    options.title = "Ki Clash";
    options.headless = flags_.headless;
    options.width = flags_.windowWidth;
    options.height = flags_.windowHeight;
    options.safeArea = flags_.safeArea;
    if (!video_->Open(options, error)) return false;
    sprites_ = std::make_unique<SpriteCache>(video_->renderer());
    texts_ = std::make_unique<TextCache>(video_->renderer());
    if (!texts_->Open(FontPath(root, "DejaVuSans-Bold.ttf"), FontPath(root, "DejaVuSans.ttf"), error)) return false;
    renderer_ = std::make_unique<SceneRenderer>(video_->renderer(), *sprites_, *texts_);
    // Headless draws with the software renderer into the hidden window's own surface.
    if (flags_.headless) renderer_->softwareTarget = SDL_GetWindowSurface(video_->window());
    if (!flags_.headless) {
        mixer_ = std::make_unique<MixerOutput>();
        std::string why;
        if (!mixer_->Open(&why)) {
            Log::Error(why + "; playing without sound");
            mixer_.reset();
        }
    }
    return true;
}

bool App::OpenProfile(std::string* error) {
    const std::string profile = ProfilePath();
    if (profile.empty()) {
        *error = "cannot find a folder for the profile; pass --profile FILE";
        return false;
    }
    std::string why;
    lock_ = ProfileLock::Take(profile, &why);
    if (!lock_) {
        *error = "cannot open the profile " + profile + ": " + why;
        return false;
    }
    store_ = SqliteStore::Open(profile, &why, [this](const std::string& key, const StoredValue& value) {
        return ProfileSchema::Check(key, value, heroCount_);
    });
    if (!store_) {
        *error = "cannot open the profile " + profile + ": " + why;
        return false;
    }
    Prefs::Use(store_.get());  // the battle's scripts still reach the store here
    profile_ = std::make_unique<Profile>(*store_);
    GameManager::Use(profile_.get());
#ifdef __EMSCRIPTEN__
    device_ = std::make_unique<BrowserDevice>();
#else
    device_ = std::make_unique<DesktopDevice>((fs::path(profile).parent_path() / SaveFile::kFileName).string());
#endif
    device_->SetSharp(profile_->Sharp());
    device_->SetBatterySaver(profile_->BatterySaver());
    return true;
}

bool App::StartEngine(std::string* error) {
    engine_ = std::make_unique<Engine>();
    if (mixer_) engine_->SetAudioOutput(mixer_.get());
    SpriteCatalog::Scan(Application::assetsPath + "/sprites");
    if (!ContentSetup::Run(error)) return false;
    heroCount_ = ContentSetup::HeroCount();
    store_->Revalidate();  // hero ids against the catalogue now loaded, before any scene reads them
    profile_->PayEverythingOwed(Clock::Now());  // what a game that ended with a popup open owed
    std::string why;
    if (!flags_.ads.empty() && !AdsBridge::Available()) {
        Log::Error("--ads " + flags_.ads + ": no local ad network in this build");
    } else if (!flags_.ads.empty() && !AdsBridge::SetMode(flags_.ads, &why)) {
        *error = "--ads " + flags_.ads + ": " + why;
        return false;
    }
    if (flags_.headless) AdsBridge::UseInstantReports();

    RegisterScenes(engine_->scenes(), {profile_.get(), content::AdServiceVideos(), device_.get()});
#ifndef __EMSCRIPTEN__  // no threads in the browser: sizes are made on the frame
    // (and has no workers a held frame could wait on)
    holdForFirstSight_ = !flags_.headless;
    // Headless loads wait on nothing but frames, so a run repeats exactly.
    if (!flags_.headless) {
        PrepareLoadsOffFrame();
        KeepSpriteSizes();
    }
#endif
    engine_->scenes().LoadScene(kSplashScene);
    return true;
}

void App::PrepareLoadsOffFrame() {
    SpriteCache* sprites = sprites_.get();
    engine_->scenes().SetPreparer([sprites](int scene) { sprites->Prepare(scene); });
}

// The sizes every scene drew, beside the profile, for the window shape they were drawn at: the
// next launch at that shape prepares even a scene's first visit during its loading screen.
std::string App::SpriteSizesHeader() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(video_->renderer(), &w, &h);
    return "sprite sizes for " + std::to_string(w) + "x" + std::to_string(h) + "\n";
}

void App::KeepSpriteSizes() {
    spriteSizesPath_ = ProfilePath() + ".sizes";
    std::ifstream in(spriteSizesPath_, std::ios::binary);
    if (!in) return;  // none yet
    std::string header;
    std::getline(in, header);
    if (header + "\n" != SpriteSizesHeader()) return;  // another window shape: other sizes
    std::ostringstream text;
    text << in.rdbuf();
    sprites_->ReadSizes(text.str());
}

void App::SaveSpriteSizes() {
    if (spriteSizesPath_.empty() || !sprites_ || !video_) return;
    const std::string partial = spriteSizesPath_ + ".new";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << SpriteSizesHeader() << sprites_->SizesText();
        if (!out.flush()) {
            Log::Error("cannot write " + partial + "; the next launch prepares first visits after their load");
            return;
        }
    }
    std::error_code ec;
    fs::rename(partial, spriteSizesPath_, ec);
    if (ec) Log::Error("cannot replace " + spriteSizesPath_ + ": " + ec.message());
}

void App::DrawEveryFrame() {
#ifndef __EMSCRIPTEN__
    PrepareLoadsOffFrame();
#endif
    holdForFirstSight_ = true;
}

void App::StartDrivers() {
    if (flags_.autoplay) bot_ = std::make_unique<Autoplay>([this](const std::string& line) { Say(line); });
#ifdef __EMSCRIPTEN__
    const bool automation = true;  // the page always offers the driver (kiclash_automation)
#else
    const bool automation = flags_.automation;
#endif
    if (automation) {
        AutomationDriver::Hooks hooks;
#ifdef __EMSCRIPTEN__
        // The page shows the canvas only between browser frames: a stepped frame draws nothing.
        hooks.stepFrame = [this] {
            steppedByDriver_ = true;
            Frame(kStep);
            steppedByDriver_ = false;
        };
#else
        hooks.stepFrame = [this] {
            driverStep_ = true;
            Frame(kStep);
            driverStep_ = false;
        };
#endif
        hooks.screenshot = [this](const std::string& file, std::string* err) { return Screenshot(file, err); };
        hooks.resize = [this](int w, int h) { video_->Resize(w, h); };
        hooks.saveEvents = [this] { return store_->writes() + store_->failedCommits(); };
        hooks.saveProblem = [this] { return store_->SaveProblem(); };
        hooks.commits = [this] { return store_->commits(); };
        hooks.crashAfterCommits = [this](int count) { store_->DieAfterCommits(count); };
        hooks.drainSounds = [this] {
            if (mixer_) return mixer_->Drain();
            auto* recorder = dynamic_cast<RecordingAudioOutput*>(&engine_->audio());
            return recorder ? recorder->Drain() : std::vector<PlayedSound>{};
        };
        driver_ = std::make_unique<AutomationDriver>(std::move(hooks));
    }
}

// ---------------------------------------------------------------- frames

void App::Frame(float dt) {
    if (stopSignal) Application::Quit();
    uploaded_ = sprites_->Upload(kUploadMs);
    store_->Poll();
    // While a first sight is being made the game waits on the frame it is to show (a driver's
    // steps always step: its sessions count frames).
    const bool step = !holding_ || steppedByDriver_ || driverStep_;
    if (step) {
        if (flags_.headless) AdsBridge::Settle();
        if (bot_) bot_->BeforeFrame();
        portrait_.Apply();
        engine_->Step(dt);
        sprites_->ShowScene(engine_->scenes().current());
        SceneRenderer::SyncSliderFills(*engine_);
    }
    // Headless draws only its first frame (and screenshots): nobody looks at the rest.
    if ((!flags_.headless || !drawnOnce_) && !steppedByDriver_) Render();
    if (!step) return;
    if (++frames_ % kSweepEvery == 0) {
        sprites_->Sweep();
        texts_->Sweep();
    }
    if (flags_.frames && frames_ >= *flags_.frames) Application::Quit();
}

void App::Render() {
    if (HoldForFirstSight()) return;
    renderer_->Draw(*engine_);
    video_->Present();
    drawnOnce_ = true;
}

// A new scene or a panel just shown: the sprites it shows for the first time are made first,
// together. Where frames are drawn for a player, a big first sight is made at its exact sizes on
// the workers (its texts rendered meanwhile) while the window keeps the frame it shows (the
// loading screen) and the game waits, so no frame both makes and draws it; at most kHoldSeconds.
bool App::HoldForFirstSight() {
    const bool changed = Object::HierarchyEpoch() != preparedEpoch_;
    if (!changed && !holding_) return false;
    preparedEpoch_ = Object::HierarchyEpoch();
    // Held, nothing has stepped: once a walk found all made, only the uploads are left to wait for.
    if (changed || !allMade_) allMade_ = renderer_->PrepareFirstSight(*engine_, holdForFirstSight_) == 0;
    const Uint64 now = SDL_GetPerformanceCounter();
    if (!holding_) holdStart_ = now;
    const double held = double(now - holdStart_) / double(SDL_GetPerformanceFrequency());
    const bool wasHolding = holding_;
    // The frame shown first neither makes nor uploads: a frame that uploaded is held one more.
    // Never while someone plays (a thumb on the pad, a key held, a tap on its way): a held frame
    // would keep their input from the game, so a fight's new effects are made as before.
    holding_ = holdForFirstSight_ && (!allMade_ || (wasHolding && uploaded_ > 0)) && held < kHoldSeconds &&
               !Input::Busy();
    if (holding_) ++heldFrames_;
    if (wasHolding && !holding_) {
        lastHold_ = {heldFrames_, held * 1000.0, !allMade_};
        heldFrames_ = 0;
    }
    return holding_;
}

bool App::Screenshot(const std::string& file, std::string* error) {
    sprites_->Finish();  // a screenshot shows every sprite at its exact size
    return video_->SaveScreenshot(
        file,
        [this] {
            renderer_->Draw(*engine_);  // asks for any size not made yet
            sprites_->Finish();
            renderer_->Draw(*engine_);
        },
        error);
}

// ---------------------------------------------------------------- loops

int App::Run() {
    if (flags_.frames && *flags_.frames == 0) return FinishSaving(0);
    if (flags_.headless && flags_.automation) return FinishSaving(RunAutomationHeadless());
#ifdef __EMSCRIPTEN__
    return RunInBrowser();  // the browser runs the frames from here on
#endif
    if (!flags_.headless) return FinishSaving(RunWindowed());
    while (!Application::QuitRequested()) Frame(kStep);
    return FinishSaving(0);
}

// The store's own retries end with the game: one last try, then say what stays unsaved.
int App::FinishSaving(int status) {
    if (!store_ || !store_->Unsaved() || store_->SaveNow()) return status;
    std::cerr << "kiclash: progress could not be saved to " << store_->path() << ": " << store_->SaveProblem()
              << "\n";
    return status == 0 ? 1 : status;
}

// Headless automation: the game moves only when a command steps it, so a session is repeatable.
int App::RunAutomationHeadless() {
    std::string line;
    while (!Application::QuitRequested() && !stopSignal && std::getline(std::cin, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::cout << driver_->Handle(line) << std::endl;
        if (driver_->quitRequested()) break;
    }
    return 0;
}

int App::RunWindowed() {
    std::unique_ptr<StdinLines> input;
    if (driver_) input = std::make_unique<StdinLines>();
    Uint64 last = SDL_GetPerformanceCounter();
    while (!Application::QuitRequested() && !stopSignal) {
        SdlFrameEvents events = SdlEvents::Pump();
        if (events.quit) break;
        if (events.toggleFullscreen) video_->ToggleFullscreen();
        if (events.resized) video_->FollowWindow();
        if (events.lostFocus) EnterBackground();
        if (events.regainedFocus) EnterForeground();
        if (input) {
            while (auto cmd = input->Poll()) {
                if (cmd->find_first_not_of(" \t\r") == std::string::npos) continue;
                std::cout << driver_->Handle(*cmd) << std::endl;
            }
            if (driver_->quitRequested() || input->closed()) break;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = float(double(now - last) / double(SDL_GetPerformanceFrequency()));
        last = now;
        Frame(std::clamp(dt, 0.0f, 0.1f));
        if (holding_) SDL_Delay(2);  // nothing presented, so no vsync wait: leave the workers the cores
        PaceFrames(now);
    }
    return 0;
}

// The battery saver draws every other frame of a 60 Hz display: the rest of the frame sleeps.
void App::PaceFrames(uint64_t frameStart) const {
    if (!device_ || device_->frameInterval() <= 1 || flags_.headless) return;
    const double frame = device_->frameInterval() / 60.0;
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / double(SDL_GetPerformanceFrequency());
    if (spent < frame) SDL_Delay(Uint32((frame - spent) * 1000.0));
}

void App::EnterBackground() { LostFocusPause::Apply(*engine_); }
void App::EnterForeground() { LostFocusPause::Regained(*engine_); }

#ifdef __EMSCRIPTEN__
// The browser: the page calls a frame at a time; its visibility is the app's background path.
int App::RunInBrowser() {
    Application::hasKeyboard = WebPage::HasKeyboard();
    WebPage::OnVisibility([this](bool hidden) {
        if (hidden)
            EnterBackground();
        else
            EnterForeground();
    });
    WebPage::OnSaveFailed([](const std::string& why) { Log::Error("profile save to the browser's storage failed: " + why); });
    if (std::string problem = WebPage::StorageProblem(); !problem.empty()) Log::Error(problem);
    // What IndexedDB keeps is always a whole committed action.
    store_->SetAfterCommit([] { WebPage::SaveStorage(); });
    lastCounter_ = SDL_GetPerformanceCounter();
    WebPage::RunFrames([this] { BrowserFrame(); });
    return 0;
}

void App::BrowserFrame() {
    SdlFrameEvents events = SdlEvents::Pump();
    if (events.resized) video_->FollowWindow();
    if (events.lostFocus) EnterBackground();
    if (events.regainedFocus) EnterForeground();
    LocalWorker::RunDue();
    Uint64 now = SDL_GetPerformanceCounter();
    float dt = float(double(now - lastCounter_) / double(SDL_GetPerformanceFrequency()));
    lastCounter_ = now;
    Frame(std::clamp(dt, 0.0f, 0.1f));
}

std::string App::Automate(const std::string& line) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) return R"({"ok":false,"error":"empty line"})";
    std::string reply = driver_->Handle(line);
    LocalWorker::RunDue();
    return reply;
}

void App::SetSafeArea(Insets insets) { video_->SetSafeArea(insets); }

void App::CanvasToPage(float x, float y, float* pageX, float* pageY) const {
    int wx = 0, wy = 0;
    SDL_RenderLogicalToWindow(video_->renderer(), x, y, &wx, &wy);
    *pageX = float(wx), *pageY = float(wy);
}

#endif

// ---------------------------------------------------------------- the profile as a file

int App::TransferProfile() {
    Log::SetSink([](const LogLine& l) { std::cerr << "kiclash: " << l.text << "\n"; });
    const std::string root = DataRoot(flags_.data);
    Application::dataPath = root + "/data";
    Application::assetsPath = root + "/assets";
    SpriteCatalog::Scan(Application::assetsPath + "/sprites");  // the hero catalogue names its sprites
    std::string error;
    engine_ = std::make_unique<Engine>();  // the catalogues' templates live in one
    if (!OpenProfile(&error) || !ContentSetup::Run(&error)) {
        std::cerr << "kiclash: " << error << "\n";
        return 1;
    }
    heroCount_ = ContentSetup::HeroCount();
    store_->Revalidate();
    if (!flags_.exportProfile.empty()) {
        const StoredValues values = profile_->AllValues();
        if (!DesktopDevice::WriteWhole(flags_.exportProfile, SaveFile::Write(values, Clock::Now()), &error)) {
            std::cerr << "kiclash: " << error << "\n";
            return 1;
        }
        std::cout << "kiclash: the profile " << store_->path() << " is saved in " << flags_.exportProfile << "\n";
        return 0;
    }
    const std::string& file = flags_.importProfile;
    std::string text, aside;
    StoredValues values;
    if (!DesktopDevice::ReadCapped(file, SaveFile::kMaxBytes, &text, &error) ||
        !(error = SaveFile::Read(text, heroCount_, &values)).empty() || !profile_->ReplaceWith(values, &aside, &error)) {
        std::cerr << "kiclash: " << file << " cannot be imported: " << error << "; the profile is unchanged\n";
        return 1;
    }
    if (!store_->SaveNow()) {
        std::cerr << "kiclash: " << file << " could not be written to " << store_->path() << ": " << store_->SaveProblem()
                  << "; the profile as it was is in " << aside << "\n";
        return 1;
    }
    std::cout << "kiclash: " << file << " is the profile " << store_->path() << " now; the one before is kept in "
              << aside << "\n";
    return 0;
}

// ---------------------------------------------------------------- helpers

std::string App::ProfilePath() const {
    if (!flags_.profile.empty()) return flags_.profile;
    char* folder = SDL_GetPrefPath("KiClash", "KiClash");
    if (!folder) return {};
    std::string path = std::string(folder) + "profile.db";
    SDL_free(folder);
    return path;
}

void App::Say(const std::string& line) const { (flags_.automation ? std::cerr : std::cout) << line << std::endl; }
