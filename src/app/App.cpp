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

#include "app/GameFonts.h"
#include "app/AdsBridge.h"
#include "app/AutomationDriver.h"
#include "app/Autoplay.h"
#include "app/FrameLuma.h"
#include "app/ContentSetup.h"
#include "app/LostFocusPause.h"
#include "content/SceneRegistry.h"
#include "content/common/Services.h"
#include "platform/Application.h"
#include "platform/AudioOutput.h"
#include "platform/Clock.h"
#include "platform/DesktopDevice.h"
#include "platform/Engine.h"
#include "platform/FirstSightHold.h"
#include "platform/Haptics.h"
#include "platform/Object.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ProfileLock.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/SpriteCatalog.h"
#include "platform/SqliteStore.h"
#include "platform/Strings.h"
#include "platform/Time.h"
#include "platform/sdl/MixerOutput.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/backend/FrameClock.h"
#include "platform/headless/AutomationLoop.h"
#include "platform/headless/StepLoop.h"
#include "platform/sdl/MeasuredClock.h"
#include "platform/sdl/OffscreenVideo.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WindowLoop.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"
#include "profile/GameManager.h"
#include "profile/Profile.h"
#include "profile/ProfileSchema.h"
#include "profile/Settings.h"
#include "profile/SaveFile.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "ads/local/LocalWorker.h"
#include "platform/web/BrowserHaptics.h"
#include "platform/web/BrowserDevice.h"
#include "platform/web/BrowserLoop.h"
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

}  // namespace

// ---------------------------------------------------------------- command line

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
    SetBrowserApp(app);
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
    settings_.reset();
    profile_.reset();
    store_.reset();
    lock_.reset();
    Log::SetSink(nullptr);
}

// ---------------------------------------------------------------- start

int App::Start() {
    auto fail = [this](const std::string& what) {
        std::cerr << "kiclash: " << what << "\n";
        TellStartFailure(what);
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

// The backends, chosen here and only here: headless (an offscreen canvas, fixed steps, sounds
// recorded, driven by stdin or stepping on its own), a desktop window, or the browser's page.
bool App::StartScreenAndSound(const std::string& root, std::string* error) {
    repeatable_ = flags_.headless;
    if (flags_.headless) {
        auto offscreen = std::make_unique<OffscreenVideo>();
        if (!offscreen->Open(flags_.windowWidth, flags_.windowHeight, flags_.safeArea, error)) return false;
        video_ = std::move(offscreen);
        clock_ = std::make_unique<FixedClock>();
        if (flags_.automation)
            loop_ = std::make_unique<AutomationLoop>();
        else
            loop_ = std::make_unique<StepLoop>();
    } else {
        auto window = std::make_unique<SdlWindow>();
        SdlWindow::Options options;
        options.title = "Ki Clash";
        options.width = flags_.windowWidth;
        options.height = flags_.windowHeight;
        options.safeArea = flags_.safeArea;
        options.drawing = flags_.renderer == "gl"         ? SdlWindow::Drawing::Gl
                          : flags_.renderer == "software" ? SdlWindow::Drawing::Software
                                                          : SdlWindow::Drawing::Automatic;
        if (!window->Open(options, error)) return false;
        std::cerr << "kiclash: drawing with the " << window->why() << "\n";
        video_ = std::move(window);
        input_ = std::make_unique<SdlInput>();
        clock_ = std::make_unique<MeasuredClock>();
#ifdef __EMSCRIPTEN__
        loop_ = std::make_unique<BrowserLoop>(*video_, *input_, *clock_);
#else
        loop_ = std::make_unique<WindowLoop>(*video_, *input_, *clock_);
#endif
    }
    sprites_ = std::make_unique<SpriteCache>(video_->renderer());
    texts_ = std::make_unique<TextCache>(video_->renderer());
    if (!texts_->Open(fonts::Path(root, fonts::kDisplay), fonts::Path(root, fonts::kBody), error)) return false;
    renderer_ = std::make_unique<SceneRenderer>(video_->renderer(), *sprites_, *texts_);
    keepShown_ = video_->keepsShownFrame();
    // In software, into the window's own surface: opaque pictures are made in its format.
    if (SDL_Surface* surface = video_->softwareSurface()) sprites_->SetOpaqueFormat(surface->format->format);
    if (!repeatable_) {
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
    settings_ = std::make_unique<Settings>(*profile_);
#ifdef __EMSCRIPTEN__
    haptics_ = std::make_unique<BrowserHaptics>();
#else
    haptics_ = std::make_unique<Haptics>();
#endif
    return true;
}

bool App::StartEngine(std::string* error) {
    engine_ = std::make_unique<Engine>();
    if (mixer_) engine_->SetAudioOutput(mixer_.get());
    strings_ = std::make_unique<Strings>();
    if (!strings_->Load(Application::dataPath + "/strings/en.json", error)) return false;
    Strings::Locale locale = Strings::Locale::English;
    Strings::ParseLocale(flags_.locale, &locale);
    strings_->SetLocale(locale);
    portrait_.texts = strings_.get();
    profile_->UseTexts(strings_.get());
    AdsBridge::UseTexts(strings_.get());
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
    // A repeatable run's adverts report at once and its loads wait on nothing but frames.
    if (repeatable_) AdsBridge::UseInstantReports();

    content::SceneContext context{profile_.get(), content::AdServiceVideos(), device_.get()};
    context.settings = settings_.get();
    context.haptics = haptics_.get();
    context.strings = strings_.get();
    RegisterScenes(engine_->scenes(), context);
#ifndef __EMSCRIPTEN__  // no threads in the browser: sizes are made on the frame
    // (and has no workers a held frame could wait on)
    hold_.enabled = !repeatable_;
    if (!repeatable_) {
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
void App::KeepSpriteSizes() {
    spriteSizesPath_ = ProfilePath() + ".sizes";
    int w = 0, h = 0;
    video_->OutputSize(&w, &h);
    std::string why;
    sprites_->history().Load(spriteSizesPath_, w, h, [](const std::string& name) { return SpriteCatalog::Has(name); }, &why);
    if (!why.empty()) Log::Error(why + "; it is written afresh at the end");
}

void App::SaveSpriteSizes() {
    if (spriteSizesPath_.empty() || !sprites_ || !video_) return;
    int w = 0, h = 0;
    video_->OutputSize(&w, &h);
    std::string why;
    if (!sprites_->history().Save(spriteSizesPath_, w, h, &why))
        Log::Error(why + "; the next launch prepares first visits after their load");
}

void App::DrawEveryFrame() {
#ifndef __EMSCRIPTEN__
    PrepareLoadsOffFrame();
#endif
    hold_.enabled = true;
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
        hooks.luma = [this](int cols, int rows, std::vector<float>* out, std::string* err) { return Luma(cols, rows, out, err); };
        hooks.texts = [this](std::vector<AutomationDriver::DrawnText>* out, std::string* err) {
            std::vector<uint32_t> pixels;
            int w = 0, h = 0;
            renderer_->keepTexts = true;
            const bool ok = DrawOffscreen(1, &pixels, &w, &h, err);
            renderer_->keepTexts = false;
            for (const auto& t : renderer_->stats().texts) out->push_back({t.object, t.rect, t.box, t.asked, t.drawn});
            return ok;
        };
        hooks.resize = [this](int w, int h) { video_->Resize(w, h); };  // headless: the shape it stands for
        hooks.saveEvents = [this] { return store_->writes() + store_->failedCommits(); };
        hooks.saveProblem = [this] { return store_->SaveProblem(); };
        hooks.commits = [this] { return store_->commits(); };
        hooks.crashAfterCommits = [this](int count) { store_->DieAfterCommits(count); };
        hooks.memory = [this] { return MemoryCount(); };
        hooks.drawing = [this] {
            return nlohmann::json{{"presents", presents_}, {"unchanged", unchanged_}, {"idle", idle_}, {"resting", resting()}};
        };
        hooks.settings = settings_.get();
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
    const bool step = !hold_.holding() || steppedByDriver_ || driverStep_;
    if (step) {
        renderer_->textScale = settings_->TextScale();
        if (repeatable_) AdsBridge::Settle();
        if (bot_) bot_->BeforeFrame();
        portrait_.Apply();
        engine_->Step(dt);
        sprites_->ShowScene(engine_->scenes().current());
        SceneRenderer::SyncSliderFills(*engine_);
    }
    // Headless draws only its first frame (and screenshots): nobody looks at the rest.
    if ((!repeatable_ || !drawnOnce_) && !steppedByDriver_) Render();
    if (!step) return;
    if (++frames_ % kSweepEvery == 0) {
        sprites_->Sweep();
        texts_->Sweep();
    }
    if (flags_.frames && frames_ >= *flags_.frames) Application::Quit();
}

void App::Render() {
    idle_ = false;
    if (hold_.Check(*engine_, *renderer_, uploaded_)) {
        // The frame shown (a loading screen's full bar, the screen under a new panel) is shown
        // again: the display is fed at its pace while the first sights are made.
        video_->PresentAgain();
        ++presents_;
        return;
    }
    renderer_->softwareTarget = video_->softwareSurface();  // a resize replaces it
    renderer_->Record(*engine_);
    if (keepShown_ && renderer_->ShowsTheSame()) {
        // What the window shows is this frame already (a menu at rest): nothing is drawn or
        // presented, and the loop sleeps to the display's next frame.
        idle_ = true;
        ++unchanged_;
        return;
    }
    video_->BeginFrame();
    renderer_->Replay();
    video_->Present();
    renderer_->Shown();
    lastDrawnAt_ = Time::unscaledTime;
    ++presents_;
    drawnOnce_ = true;
}

bool App::resting() const {
    return idle_ && Time::unscaledTime - lastDrawnAt_ >= kRestSeconds && Input::IdleSeconds() >= kRestSeconds;
}

void App::KeepShownFrames(bool keep) {
    keepShown_ = keep;
    renderer_->ForgetShown();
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

bool App::DrawOffscreen(float scale, std::vector<uint32_t>* pixels, int* w, int* h, std::string* error) {
    sprites_->Finish();
    return video_->ReadFrame(
        [this] {
            renderer_->Draw(*engine_);
            sprites_->Finish();
            renderer_->Draw(*engine_);
        },
        scale, pixels, w, h, error);
}

bool App::Luma(int cols, int rows, std::vector<float>* out, std::string* error) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    // A quarter of the canvas each way is plenty for cells of a grid, and sixteen times cheaper.
    if (!DrawOffscreen(0.25f, &pixels, &w, &h, error)) return false;
    *out = FrameLuma(pixels, w, h, cols, rows);
    return true;
}

// ---------------------------------------------------------------- loops

int App::Run() {
    if (flags_.frames && *flags_.frames == 0) return FinishSaving(0);
    calls_.frame = [this](float dt) { Frame(dt); };
    calls_.done = [this] { return Application::QuitRequested() || stopSignal || (driver_ && driver_->quitRequested()); };
    calls_.background = [this](bool away) { away ? EnterBackground() : EnterForeground(); };
    calls_.holding = [this] { return hold_.holding(); };
    calls_.idle = [this] { return idle_; };
    calls_.resting = [this] { return resting(); };
    calls_.redraw = [this] { renderer_->ForgetShown(); };
    calls_.frameInterval = [this] { return device_ ? device_->frameInterval() : 1; };
    if (driver_ && flags_.automation) calls_.command = [this](const std::string& line) { return driver_->Handle(line); };
#ifdef __EMSCRIPTEN__
    return RunInBrowser();  // the browser runs the frames from here on
#else
    return FinishSaving(loop_->Run(calls_));
#endif
}

// The store's own retries end with the game: one last try, then say what stays unsaved.
int App::FinishSaving(int status) {
    if (!store_ || !store_->Unsaved() || store_->SaveNow()) return status;
    std::cerr << "kiclash: progress could not be saved to " << store_->path() << ": " << store_->SaveProblem()
              << "\n";
    return status == 0 ? 1 : status;
}

void App::EnterBackground() { LostFocusPause::Apply(*engine_); }
void App::EnterForeground() {
    LostFocusPause::Regained(*engine_);
    renderer_->ForgetShown();  // a window or page shown again may have let its last picture go
}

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
    calls_.beforeFrame = [] { LocalWorker::RunDue(); };
    return loop_->Run(calls_);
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

// The game's own count of its biggest holdings, in bytes, beside what the kernel says.
nlohmann::json App::MemoryCount() const {
    nlohmann::json m;
    m["textures"] = sprites_->TextureBytes() + texts_->TextureBytes();
    m["sprite_textures"] = sprites_->TextureBytes();
    m["sprite_textures_peak"] = sprites_->PeakTextureBytes();
    m["text_textures"] = texts_->TextureBytes();
    m["surfaces_waiting_peak"] = sprites_->PeakWaitingSurfaceBytes();
    m["audio"] = mixer_ ? mixer_->PcmBytes() : 0;
    m["font_faces"] = texts_->FacesOpen();
    std::ifstream status("/proc/self/status");
    std::string word;
    long kb = 0;
    while (status >> word)
        if ((word == "VmRSS:" || word == "VmHWM:") && status >> kb) m[word == "VmRSS:" ? "rss_kb" : "peak_kb"] = kb;
    return m;
}

std::string App::ProfilePath() const {
    if (!flags_.profile.empty()) return flags_.profile;
    char* folder = SDL_GetPrefPath("KiClash", "KiClash");
    if (!folder) return {};
    std::string path = std::string(folder) + "profile.db";
    SDL_free(folder);
    return path;
}

// A player who started the game from a desktop or a page sees why it did not start, not a
// window that never came; a driver or a headless run has stderr.
void App::TellStartFailure(const std::string& what) const {
    if (flags_.headless || flags_.automation) return;
    const std::string text = "Ki Clash cannot start:\n" + what;
#ifdef __EMSCRIPTEN__
    WebPage::Notice(text);
#else
    SDL_Window* parent = video_ ? video_->window() : nullptr;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Ki Clash", text.c_str(), parent) != 0)
        std::cerr << "kiclash: no message box could show this (" << SDL_GetError() << ")\n";
#endif
}

void App::Say(const std::string& line) const { (flags_.automation ? std::cerr : std::cout) << line << std::endl; }
