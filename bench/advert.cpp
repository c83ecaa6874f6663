// The advert overlay's frame beside the battle frame it covers, both drawn in the same run.
//   software: SDL's software renderer into a 1920 x 1080 window-like surface; main-thread CPU
//             time to draw a frame
//   gl:       SDL's OpenGL renderer in a hidden 1920 x 1080 window when the display offers one
//             (a GPU, or Mesa's rasteriser under Xvfb: `xvfb-run bench_advert`); wall time of a
//             frame drawn and read back, so the rasteriser's work is counted
// Each figure is the median of 200 frames after 60 settling ones, the battle running under the
// advert as it does after a victory. Target: the advert frame costs no more than the battle's.
// Sections: windows, frames, main.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdmobManager.h"
#include "ads/local/LocalAdNetwork.h"
#include "app/App.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextCache.h"

#include "Measure.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string Font(const char* file) {
    const std::string local = std::string(KICLASH_SOURCE_DIR) + "/assets/fonts/" + file;
    return std::filesystem::exists(local) ? local : std::string("/usr/share/fonts/truetype/dejavu/") + file;
}

// ---------------------------------------------------------------- windows

// The game's renderer with its sprite and text caches, drawing the 1920 x 1080 canvas.
struct Window {
    const char* kind;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SpriteCache> sprites;
    std::unique_ptr<TextCache> texts;
    std::unique_ptr<SceneRenderer> scene;

    static std::unique_ptr<Window> Software() {
        auto w = std::make_unique<Window>();
        w->kind = "software";
        w->surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_RGB888);
        w->renderer = SDL_CreateSoftwareRenderer(w->surface);
        w->Finish();
        w->scene->softwareTarget = w->surface;
        return w;
    }
    static std::unique_ptr<Window> Gl() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
        auto w = std::make_unique<Window>();
        w->kind = "gl";
        w->window = SDL_CreateWindow("bench", 0, 0, 1920, 1080, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        if (!w->window) return nullptr;
        w->renderer = SDL_CreateRenderer(w->window, -1, SDL_RENDERER_ACCELERATED);
        SDL_RendererInfo info{};
        if (!w->renderer || SDL_GetRendererInfo(w->renderer, &info) != 0 || std::string(info.name) != "opengl") return nullptr;
        w->Finish();
        return w;
    }
    void Finish() {
        SDL_RenderSetLogicalSize(renderer, 1920, 1080);
        sprites = std::make_unique<SpriteCache>(renderer);
        texts = std::make_unique<TextCache>(renderer);
        std::string error;
        if (!texts->Open(Font("DejaVuSans-Bold.ttf"), Font("DejaVuSans.ttf"), &error)) std::fprintf(stderr, "%s\n", error.c_str());
        scene = std::make_unique<SceneRenderer>(renderer, *sprites, *texts);
    }
    ~Window() {
        scene.reset();
        texts.reset();
        sprites.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
    // One frame: CPU ms in software; wall ms to the pixels in GL (a read-back waits for them).
    double Draw(Engine& engine) {
        sprites->Upload();
        sprites->ShowScene(engine.scenes().current());
        const double cpu = ThreadCpuMs();
        const auto wall = Clock::now();
        scene->Draw(engine);
        if (window) {
            uint32_t pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            SDL_RenderPresent(renderer);
            return std::chrono::duration<double, std::milli>(Clock::now() - wall).count();
        }
        SDL_RenderFlush(renderer);
        return ThreadCpuMs() - cpu;
    }
};

// ---------------------------------------------------------------- frames

double MedianFrame(App& app, Window& window) {
    for (int i = 0; i < 60; ++i) {
        app.Frame(App::kStep);
        window.Draw(app.engine());
    }
    window.sprites->Finish();
    std::vector<double> ms;
    for (int i = 0; i < 200; ++i) {
        app.Frame(App::kStep);
        ms.push_back(window.Draw(app.engine()));
    }
    return Median(ms);
}

// A battle settled, then the same battle under an interstitial; false when none came up.
bool Measure(App& app, Window& window) {
    app.engine().scenes().LoadScene(5);
    for (int i = 0; i < 240; ++i) app.Frame(App::kStep);
    const double battle = MedianFrame(app, window);
    LocalAdNetwork::Flush();
    app.Frame(App::kStep);
    AdmobManager::instance->ShowInter("bench");
    for (int i = 0; i < 5 && !LocalAdNetwork::Showing(); ++i) app.Frame(App::kStep);
    if (LocalAdNetwork::Showing() != "interstitial") {
        std::fprintf(stderr, "%s: no interstitial came up\n", window.kind);
        return false;
    }
    LocalAdNetwork::SetCountdown(1e9);  // it stays up for the whole measure
    const double advert = MedianFrame(app, window);
    const bool still = LocalAdNetwork::Showing() == "interstitial" && app.engine().Find("AdOverlay");
    LocalAdNetwork::Close();
    for (int i = 0; i < 30; ++i) app.Frame(App::kStep);
    std::printf("%-8s 1920x1080: battle frame %.2f ms  advert frame %.2f ms  advert/battle %.2f (target <= 1: %s)%s\n",
                window.kind, battle, advert, advert / battle, advert <= battle ? "met" : "MISSED",
                still ? "" : "  (the advert went away while measured)");
    return still;
}
}  // namespace

// ---------------------------------------------------------------- main

int main() {
    const std::string profile = (std::filesystem::temp_directory_path() / "kiclash-bench-advert.db").string();
    for (const char* s : {"", "-wal", "-shm"}) std::remove((profile + s).c_str());
    const char* argv[] = {"kiclash", "--headless", "--seed", "1", "--ads", "fill", "--profile", profile.c_str()};
    std::string error;
    auto flags = Flags::Parse(8, argv, &error);
    // Before the game starts its video: a display, when there is one, serves both windows.
    std::unique_ptr<Window> gl = std::getenv("DISPLAY") ? Window::Gl() : nullptr;
    App app(*flags);
    if (app.Start() != 0) return 1;
    // The house network's policy would hold the first victories' adverts back: this measures
    // how one is drawn.
    LocalAdNetwork::Shared().UsePolicy(AdPolicy::Settings::Open(), nullptr);
    for (int i = 0; i < 420; ++i) app.Frame(App::kStep);  // the splash, the home screen
    LocalAdNetwork::Flush();
    if (LocalAdNetwork::Close()) LocalAdNetwork::Flush();  // the app-open advert
    bool ok = true;
    {
        auto software = Window::Software();
        ok &= Measure(app, *software);
    }
    if (gl) ok &= Measure(app, *gl);
    else std::printf("gl       (no OpenGL renderer on this display: run under xvfb-run for Mesa's)\n");
    for (const char* s : {"", "-wal", "-shm"}) std::remove((profile + s).c_str());
    return ok ? 0 : 1;
}
