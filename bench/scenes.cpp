// The longest frame at each scene change, drawn every frame as a window would be (the software
// renderer, headless, paced at 60 Hz as vsync would), from a fresh profile: splash to home,
// opening the lucky spin, home to the hero roster, roster to the level map, map to the battle.
//   <change>: longest frame ... ms (frame ...)   (target: <= 33 ms, two frames at 60 Hz)
// Each change is timed from the tap (or the splash's last frame) until a second after the new
// screen first shows; a frame is the game's step and its drawing, wall time on the main thread.
// Beside each, the median frame of the same span (drawn in software at 1920 x 1080 that alone
// is 8-20 ms, more on a busy machine), and how long the window kept the loading screen while the
// new screen's first sights were made. Two launches: a fresh install, where every scene is seen
// for the first time, then the same install again, which has kept the sizes each scene drew and
// makes them during the loading screens. The machine's load average is printed first.
// SCENES_DEBUG=1 lists every frame over 25 ms.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <SDL2/SDL_hints.h>

#include "DrawnScreen.h"
#include "Xvfb.h"
#include "app/App.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Graphic.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/sdl/SceneRenderer.h"

namespace {
using Clock = std::chrono::steady_clock;
constexpr double kTargetMs = 33;

struct Timed {
    double ms;
    int64_t frame;
    double gapMs = 0;   // the longest time between two presents, a held frame presented again included
    double median = 0;  // of the same span's frames: what a frame costs here at all
    int heldFrames = 0;  // frames the window kept showing what it showed before
    double heldMs = 0;
};

class Session {
public:
    explicit Session(App& app) : app_(app) {}

    Timed Frame() {
        const auto t0 = Clock::now();
        app_.Frame(App::kStep);
        const auto t1 = Clock::now();
        app_.Render();
        const double step = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const double all = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (getenv("SCENES_DEBUG") && all > 25) std::printf("  frame %lld: step %.1f ms, drawing %.1f ms%s (made in frame: %d sprites, %d texts)\n", (long long)frames_, step, all - step, app_.holding() ? ", held" : "", app_.renderer().stats().spritesMade, app_.renderer().stats().textsMade);
        Timed t{all, frames_++};
        const auto presented = Clock::now();
        if (app_.presents() != presents_) {
            if (presents_ > 0) t.gapMs = std::chrono::duration<double, std::milli>(presented - lastPresent_).count();
            presents_ = app_.presents();
            lastPresent_ = presented;
        }
        if (holding_ && !app_.holding()) {  // a hold just ended with this frame drawn
            t.heldFrames = app_.lastHold().frames;
            t.heldMs = app_.lastHold().ms;
        }
        holding_ = app_.holding();
        std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));  // the display's pace
        return t;
    }
    // Frames until done() holds (at most `limit`), then `after` more; the longest of them.
    Timed Until(const std::function<bool()>& done, int limit, int after) {
        Timed worst{0, -1};
        std::vector<double> all;
        int heldFrames = 0;
        double heldMs = 0, gap = 0;
        auto keep = [&](Timed t) {
            all.push_back(t.ms);
            gap = std::max(gap, t.gapMs);
            if (t.ms > worst.ms) worst = t;
            heldFrames += t.heldFrames;
            heldMs += t.heldMs;
        };
        for (int i = 0; i < limit && !done(); ++i) keep(Frame());
        for (int i = 0; i < after; ++i) keep(Frame());
        if (!all.empty()) {
            std::sort(all.begin(), all.end());
            worst.median = all[all.size() / 2];
        }
        worst.heldFrames = heldFrames;
        worst.heldMs = heldMs;
        worst.gapMs = gap;
        return worst;
    }
    // The newest shown object of that name (the topmost panel's button).
    bool Tap(const std::string& name) {
        const auto& objects = app_.engine().objects();
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            if (const auto& o = *it; o->name == name && !o->removed() && o->activeInHierarchy()) {
                Vector2 at = RectTransform::ScreenRectOf(o.get()).Center();
                if (!o->GetComponent<RectTransform>() && Camera::main) {  // a world object: where the camera shows it
                    const Vector3 p = Camera::main->WorldToScreenPoint(o->position());
                    at = {p.x, p.y};
                }
                Input::QueuePointer(PointerAction::Down, at);
                Frame();
                Input::QueuePointer(PointerAction::Up, at);
                return true;
            }
        for (const auto& o : app_.engine().objects())
            if (o->name == name) std::fprintf(stderr, "%s is there but %s\n", o->Path().c_str(), o->removed() ? "removed" : "hidden");
        std::fprintf(stderr, "nothing shown named %s (scene %d)\n", name.c_str(), scene());
        return false;
    }
    int scene() const { return app_.engine().scenes().current(); }
    // One more frame with its copies kept: what it drew, checked against the scene named.
    bench::DrawnCheck Drawn() {
        app_.renderer().keepCopies = true;
        Frame();
        app_.renderer().keepCopies = false;
        return bench::Check(app_.engine(), app_.renderer().stats(), Screen::width, Screen::height);
    }
    bool Shown(const std::string& name) const {
        for (const auto& o : app_.engine().objects())
            if (o->name == name && !o->removed() && o->activeInHierarchy()) return true;
        return false;
    }
    bool ShadeShown() const {
        for (const auto& o : app_.engine().objects())
            if (auto* image = o->GetComponent<Image>(); image && image->screenShade && o->activeInHierarchy()) return true;
        return false;
    }
    // The home screen's popups of a fresh profile (the daily reward and its claim) closed.
    void ClosePopups() {
        for (int i = 0; i < 6 && ShadeShown(); ++i) {
            Tap(Shown("ButtonComfirm") ? "ButtonComfirm" : "BackButton");
            Until([] { return false; }, 0, 30);
        }
    }
    // Taps until the scene changes to `to` (a popup or a fade may take the first taps); the
    // longest frame from the tap that worked until a second after arrival.
    Timed Go(const std::string& name, int to) {
        for (int attempt = 0; attempt < 5; ++attempt) {
            if (!Tap(name)) {
                Until([] { return false; }, 0, 60);
                continue;
            }
            const Timed t = Until([this, to] { return scene() == to; }, 300, 60);
            if (scene() == to) return t;
        }
        std::fprintf(stderr, "never reached scene %d through %s; shades shown:", to, name.c_str());
        for (const auto& o : app_.engine().objects())
            if (auto* image = o->GetComponent<Image>(); image && image->screenShade && o->activeInHierarchy())
                std::fprintf(stderr, " %s", o->Path().c_str());
        std::fprintf(stderr, "\n");
        return {-1, -1};
    }

private:
    App& app_;
    int64_t frames_ = 0;
    int64_t presents_ = 0;
    Clock::time_point lastPresent_;
    bool holding_ = false;
};

void Report(const char* change, Timed t, bool* allMet, Session& s, int scene) {
    if (t.frame < 0) {
        std::printf("%-22s not reached\n", change);
        *allMet = false;
        return;
    }
    const bench::DrawnCheck drawn = s.Drawn();
    if (!drawn.Honest(scene)) *allMet = false;
    const bool met = t.ms <= kTargetMs && t.gapMs <= kTargetMs;
    *allMet = *allMet && met;
    std::printf("%-22s longest frame %6.1f ms (frame %lld), longest gap between presents %6.1f ms, median frame %5.1f ms, loading screen held %3d frames (%5.1f ms)  (target <= %.0f ms: %s)\n",
                change, t.ms, (long long)t.frame, t.gapMs, t.median, t.heldFrames, t.heldMs, kTargetMs, met ? "met" : "MISSED");
    std::printf("%-22s %s\n", "", drawn.Text(scene).c_str());
}

// One launch of the game on `profile`: the changes from the splash to the first battle; in a
// real window of the display, or headless.
bool Launch(const std::string& profile, bool* allMet, bool window = false) {
    std::vector<const char*> argv{"kiclash", "--seed", "1", "--profile", profile.c_str(), "--ads", "nofill", "--window", "1920x1080"};
    if (!window) argv.insert(argv.begin() + 1, "--headless");
    std::string error;
    auto flags = Flags::Parse(int(argv.size()), argv.data(), &error);
    if (!flags) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    App app(*flags);
    if (app.Start() != 0) return false;
    app.DrawEveryFrame();
    app.KeepSpriteSizes();
    Session s(app);
    auto in = [&s](int scene) { return [&s, scene] { return s.scene() == scene; }; };
    s.Until([] { return false; }, 0, 30);  // the first frames are the cold start's
    const Timed home = s.Until(in(1), 900, 60);
    s.Until([] { return false; }, 0, 120);  // the daily reward pops up on a fresh profile
    s.ClosePopups();
    Report("splash -> home", home, allMet, s, 1);
    s.Tap("OpenSpin");
    const Timed spin = s.Until([] { return true; }, 0, 60);
    s.ClosePopups();
    Report("home: lucky spin", spin, allMet, s, 1);
    Report("home -> hero roster", s.Go("HeroButton", 3), allMet, s, 3);
    Report("roster -> level map", s.Go("PlayButton", 4), allMet, s, 4);
    Report("map -> battle", s.Go("LoadLevel_0", 5), allMet, s, 5);
    return true;
}

void RemoveProfile(const std::string& profile) {
    for (const char* s : {"", "-wal", "-shm", ".lock", ".sizes"}) std::filesystem::remove(profile + s);
}
}  // namespace

int main() {
    const std::string profile = (std::filesystem::temp_directory_path() / "kiclash-bench-scenes.db").string();
    RemoveProfile(profile);
    bool allMet = true;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        double one = 0, five = 0;
        if (std::fscanf(f, "%lf %lf", &one, &five) == 2)
            std::printf("machine load average: %.2f (1 min), %.2f (5 min), %u cores\n", one, five, std::thread::hardware_concurrency());
        std::fclose(f);
    }
    const bench::PhysicalFloor floor = bench::MeasureFloor(1920, 1080, 0.65e6, [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    });
    std::printf("physical floor of a 1920 x 1080 frame here: %.2f ms (a memcpy of it %.2f, a blend of 0.65 Mpx %.2f)\n",
                floor.Ms(), floor.copyMs, floor.blendMs);
    // Every scene is new to the first launch; the second reads the sizes the first drew.
    std::printf("first launch (a fresh install):\n");
    const bool ran = Launch(profile, &allMet);
    std::printf("second launch (the same install):\n");
    const bool again = ran && Launch(profile, &allMet);
    RemoveProfile(profile);
    if (!again) return 1;
    // The real-window path: the display's own, else an Xvfb of ours.
    std::unique_ptr<Xvfb> x;
    if (!getenv("DISPLAY")) {
        x = std::make_unique<Xvfb>();
        if (!x->display.empty()) setenv("DISPLAY", x->display.c_str(), 1);
    }
    if (getenv("DISPLAY")) {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);  // the headless launches chose the dummy driver
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        if (!getenv("SDL_AUDIODRIVER")) setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::printf("a real window on display %s, first launch:\n", getenv("DISPLAY"));
        bool shown = Launch(profile, &allMet, true);
        std::printf("a real window, second launch:\n");
        shown = shown && Launch(profile, &allMet, true);
        RemoveProfile(profile);
        if (!shown) return 1;
    } else {
        std::printf("no display and no Xvfb: the real-window path is not measured\n");
    }
    std::printf("scene changes: %s\n", allMet ? "every longest frame within target, every screen drawn as named" : "some longest frame over target, or a screen not drawn as named");
    return 0;
}
