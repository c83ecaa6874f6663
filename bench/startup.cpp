// Start-up and frame cost of the desktop game, headless.
//   cold start: from spawning the binary to the reply after its first rendered frame
//   drawn frames: main-thread CPU time to draw a home-screen and a battle frame with the software
//               renderer into a 1920 x 1080 and a 1280 x 720 window surface (ads off, the fresh
//               profile's popups closed, what was drawn checked to be the screen named), each
//               beside two floors measured in the same run: the physical floor (a memcpy of the
//               frame plus a vectorised blend of as many pixels as it drew see-through; target:
//               the 1920 x 1080 home frame at most 4 times it) and SDL's floor (a clear plus the
//               same textures copied by SDL at their own size where the frame drew them; target
//               frame/SDL floor <= 1.3; the 1280 x 720 home frame < 8 ms)
//   home frame: the engine step alone, headless
// Sections: cold start, drawn frames, main.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <SDL2/SDL.h>

#include <cmath>
#include <memory>

#include "DrawnScreen.h"
#include "Measure.h"
#include "Xvfb.h"
#include "app/GameFonts.h"
#include "app/App.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string TempProfile(const char* tag) {
    return (std::filesystem::temp_directory_path() / (std::string("kiclash-bench-") + tag + ".db")).string();
}

void RemoveProfile(const std::string& path) {
    for (const char* s : {"", "-wal", "-shm"}) std::remove((path + s).c_str());
}

// Milliseconds from fork to the reply of the first step, or -1.
// A real window's first present: the same, windowed on `display` with `renderer` (the first
// step of a windowed game draws and presents its frame before it replies).
double ColdStartMs(const std::string& profile, const char* display = nullptr, const char* renderer = nullptr) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) || pipe(fromChild)) return -1;
    auto t0 = Clock::now();
    std::fflush(nullptr);  // else a child would print what is still buffered again
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        std::string bin = std::string(KICLASH_BINARY_DIR) + "/kiclash";
        if (display) {
            setenv("DISPLAY", display, 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (FILE* devnull = std::fopen("/dev/null", "w")) dup2(fileno(devnull), 2);
            execl(bin.c_str(), bin.c_str(), "--automation", "--renderer", renderer, "--profile", profile.c_str(), (char*)nullptr);
        } else {
            execl(bin.c_str(), bin.c_str(), "--headless", "--automation", "--profile", profile.c_str(), (char*)nullptr);
        }
        _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    const char cmd[] = "{\"cmd\":\"step\",\"frames\":1}\n{\"cmd\":\"quit\"}\n";
    if (write(toChild[1], cmd, sizeof cmd - 1) < 0) return -1;
    double ms = -1;
    char c;
    pollfd p{fromChild[0], POLLIN, 0};
    while (poll(&p, 1, 30000) > 0 && read(fromChild[0], &c, 1) == 1)
        if (c == '\n') {
            ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            break;
        }
    close(toChild[1]);
    close(fromChild[0]);
    waitpid(pid, nullptr, 0);
    return ms;
}

void Report(const char* what, std::vector<double> v, double target) {
    std::sort(v.begin(), v.end());
    double median = v[v.size() / 2], p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    std::printf("%-28s min %8.3f ms  median %8.3f ms  p95 %8.3f ms", what, v.front(), median, p95);
    if (target > 0) std::printf("  (target < %.0f ms: %s)", target, median < target ? "met" : "MISSED");
    std::printf("\n");
}

// --- drawn frames ---

std::string Font(const char* file) { return fonts::Path(KICLASH_SOURCE_DIR, file); }

// A window-like surface of w x h pixels (the X11 and dummy drivers' 32-bit format) with the
// game's renderer, sprite and text caches drawing the 1920 x 1080 canvas into it.
struct SoftwareWindow {
    int w, h;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<SceneRenderer> scene;

    SoftwareWindow(int width, int height) : w(width), h(height) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        SDL_RenderSetLogicalSize(renderer, Screen::width, Screen::height);
        sprites = std::make_unique<SpriteCache>(renderer);
        texts = std::make_unique<TextCache>(renderer);
        std::string error;
        if (!texts->Open(Font(fonts::kDisplay), Font(fonts::kBody), &error)) std::fprintf(stderr, "%s\n", error.c_str());
        scene = std::make_unique<SceneRenderer>(renderer, *sprites, *texts);
        scene->softwareTarget = surface;
        sprites->SetOpaqueFormat(surface->format->format);
    }
    ~SoftwareWindow() {
        scene.reset();
        texts.reset();
        sprites.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    double Draw(Engine& engine) {  // CPU ms
        sprites->Upload();
        sprites->ShowScene(engine.scenes().current());
        const double t0 = ThreadCpuMs();
        scene->Draw(engine);
        SDL_RenderFlush(renderer);
        return ThreadCpuMs() - t0;
    }
};

// The floor of a frame: clear the surface, then copy every texture the frame drew, each at its
// own size and with its own see-through pixels, where the frame drew it.
double FloorMs(SoftwareWindow& window, const SceneRenderer::Stats& frame) {
    SDL_RenderSetLogicalSize(window.renderer, 0, 0);  // output pixels, scale 1
    std::vector<double> ms;
    for (int pass = 0; pass < 120; ++pass) {
        const double t0 = ThreadCpuMs();
        SDL_SetRenderDrawColor(window.renderer, 16, 22, 47, 255);
        SDL_RenderClear(window.renderer);
        for (const auto& copy : frame.drawn) {
            int w = 0, h = 0;
            SDL_QueryTexture(copy.texture, nullptr, nullptr, &w, &h);
            SDL_SetTextureColorMod(copy.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(copy.texture, 255);
            const SDL_Rect area{0, 0, std::min(w, copy.w), std::min(h, copy.h)};  // the area drawn, unscaled
            SDL_Rect d{copy.x, copy.y, area.w, area.h};
            SDL_RenderCopy(window.renderer, copy.texture, &area, &d);
        }
        SDL_RenderFlush(window.renderer);
        if (pass >= 20) ms.push_back(ThreadCpuMs() - t0);
    }
    SDL_RenderSetLogicalSize(window.renderer, Screen::width, Screen::height);
    return Median(ms);
}

// One scene drawn: settle it (sprites made at their sizes, popups closed), then time 200 frames' drawing.
bool DrawnFrame(App& app, SoftwareWindow& window, int scene, int settleFrames, const char* what, double target) {
    auto frame = [&] {
        app.Frame(App::kStep);
        window.Draw(app.engine());
    };
    app.engine().scenes().LoadScene(scene);
    for (int i = 0; i < settleFrames; ++i) frame();
    bench::ClosePopups(app.engine(), frame);
    window.sprites->Finish();
    for (int i = 0; i < 30; ++i) frame();
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        app.Frame(App::kStep);
        window.scene->keepCopies = i == 199;
        ms.push_back(window.Draw(app.engine()));
    }
    window.scene->keepCopies = false;
    const SceneRenderer::Stats s = window.scene->stats();
    const bench::DrawnCheck drawn = bench::Check(app.engine(), s, window.w, window.h);
    const double frameMs = Median(ms), sdlFloor = FloorMs(window, s);
    const bench::PhysicalFloor physical = bench::MeasureFloor(window.w, window.h, drawn.seeThrough, ThreadCpuMs);
    const double ratio = physical.Ms() > 0 ? frameMs / physical.Ms() : 0.0;
    std::printf("%s %dx%d: frame %.2f ms  physical floor %.2f ms (copy %.2f + blend of %.2f Mpx %.2f)  ratio %.2f", what, window.w,
                window.h, frameMs, physical.Ms(), physical.copyMs, drawn.seeThrough / 1e6, physical.blendMs, ratio);
    const bool home1080 = scene == 1 && window.w == 1920;
    if (home1080) std::printf(" (target <= 4: %s)", ratio <= 4 ? "met" : "MISSED");
    std::printf("\n    SDL floor %.2f ms  ratio %.2f (target <= 1.3)", sdlFloor, sdlFloor > 0 ? frameMs / sdlFloor : 0.0);
    if (target > 0) std::printf("  frame target < %.0f ms: %s", target, frameMs < target ? "met" : "MISSED");
    std::printf("\n    %d copies (%d scaled or turned), %.2f Mpx copied, %d see-through fills, %d full-screen shades, %s\n",
                s.copies, s.scaled, s.copied / 1e6, s.blendedFills, s.fullScreenShades, s.cleared ? "cleared first" : "no clear");
    std::printf("    %s\n", drawn.Text(scene).c_str());
    return drawn.Honest(scene);
}
}  // namespace

int main() {
    const std::string profile = TempProfile("cold");
    std::vector<double> cold;
    for (int i = 0; i < 10; ++i) {
        RemoveProfile(profile);
        double ms = ColdStartMs(profile);
        if (ms < 0) {
            std::fprintf(stderr, "cold start: no reply from %s/kiclash\n", KICLASH_BINARY_DIR);
            return 1;
        }
        cold.push_back(ms);
    }
    RemoveProfile(profile);
    Report("cold start to first frame", cold, 100);
    {
        Xvfb x;  // a real window's first present, in each way of drawing
        for (const char* renderer : {"software", "gl"}) {
            if (x.display.empty()) break;
            std::vector<double> first;
            for (int i = 0; i < 5; ++i) {
                RemoveProfile(profile);
                first.push_back(ColdStartMs(profile, x.display.c_str(), renderer));
            }
            RemoveProfile(profile);
            Report(renderer == std::string("gl") ? "first present, OpenGL window" : "first present, software window", first, 0);
        }
        if (x.display.empty()) std::printf("(no Xvfb: a real window's first present is not measured)\n");
    }

    const std::string homeProfile = TempProfile("home");
    RemoveProfile(homeProfile);
    const char* argv[] = {"kiclash", "--headless", "--seed", "1", "--profile", homeProfile.c_str(), "--ads", "nofill"};
    std::string error;
    auto flags = Flags::Parse(8, argv, &error);
    App app(*flags);
    if (app.Start() != 0) return 1;
    app.Frame(App::kStep);
    bool honest = true;
    for (const auto& [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SoftwareWindow window(w, h);
        honest = DrawnFrame(app, window, 1, 120, "home", w == 1280 ? 8 : 0) && honest;
        honest = DrawnFrame(app, window, 5, 420, "battle", 0) && honest;
    }
    app.engine().scenes().LoadScene(1);  // the home screen's step alone
    for (int i = 0; i < 120; ++i) app.Frame(App::kStep);
    std::vector<double> step;
    for (int i = 0; i < 600; ++i) {
        double t0 = ThreadCpuMs();
        app.Frame(App::kStep);  // headless: the engine step alone, nothing drawn
        step.push_back(ThreadCpuMs() - t0);
    }
    Report("home frame (CPU, step only)", step, 0);
    RemoveProfile(homeProfile);
    if (!honest) std::fprintf(stderr, "some frame drew something else than the screen it names\n");
    return honest ? 0 : 1;
}
