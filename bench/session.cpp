// Whole sessions of the real game binary, headless.
//   battle_speed=...x   simulated seconds per wall second of each battle the autoplay bot
//                       plays, from its "scene 5" line to its result line (target: >= 2000x)
//   peak_rss_mb=...     VmHWM of a windowed session (SDL's dummy video driver) that visits
//                       every scene, every frame drawn (target: < 120 MB); and the same
//                       session headless, where only the first frame is drawn
//   x11_...             the same windowed session in a real X window under Xvfb (when it is
//                       installed), drawn with OpenGL (here Mesa's llvmpipe) beside an empty
//                       OpenGL window in the same display: the difference is the game's own
//                       share (target: < 60 MB); and drawn in software, the whole session
//                       (target: < 110 MB); each with its split by the game's own count
//                       (textures, the driver's share, surfaces, audio, fonts, the rest)
// Sections: the child process (the shared driver, tests/GameProcess.h), battle speed, peak memory, main.
#include <SDL2/SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "Xvfb.h"

namespace {
using Clock = std::chrono::steady_clock;

// --- the child process ---

// Reads one reply line; false once the game stopped answering.
bool ReadLine(GameProcess& game, std::string* line) {
    auto read = game.ReadLine();
    if (read) *line = std::move(*read);
    return bool(read);
}

std::string TempProfile(const char* tag) { return "/tmp/kiclash-bench-" + std::string(tag) + "-" + std::to_string(getpid()) + ".db"; }
void RemoveProfile(const std::string& path) {
    for (const char* s : {"", "-wal", "-shm"}) std::remove((path + s).c_str());
}

long FrameOf(const std::string& line) {
    auto at = line.find("frame ");
    return at == std::string::npos ? -1 : std::stol(line.substr(at + 6));
}

// --- battle speed ---

// Battles of the bot's run: frames fought, and the wall seconds between their two lines.
struct BattleRun {
    long frames;
    double wall;
};

std::vector<BattleRun> Battles(int count) {
    const std::string profile = TempProfile("battles");
    RemoveProfile(profile);
    std::vector<BattleRun> out;
    {
        GameProcess game({"--headless", "--autoplay", "--seed", "3", "--profile", profile, "--clock", "2026-12-23T10:00:00",
                    "--frames", "400000"});
        std::string line;
        long startFrame = -1;
        Clock::time_point startWall;
        while (int(out.size()) < count && ReadLine(game, &line)) {
            if (line.find("(battle)") != std::string::npos) {
                startFrame = FrameOf(line);
                startWall = Clock::now();
            } else if (startFrame >= 0 && (line.find("victory") != std::string::npos || line.find("defeat") != std::string::npos)) {
                out.push_back({FrameOf(line) - startFrame, std::chrono::duration<double>(Clock::now() - startWall).count()});
                startFrame = -1;
            }
        }
    }
    RemoveProfile(profile);
    return out;
}

// --- peak memory ---

// Through the automation driver: the home screen, then every screen it opens and a battle.
// Windowed (on SDL's dummy video driver, in real time) the game draws every frame and prepares
// each new scene's sprites in the background, as on a phone; headless it draws only its first
// frame.
long PeakMemoryKb(bool windowed, std::string* visited, const char* display = nullptr, const char* renderer = nullptr,
                  nlohmann::json* memory = nullptr) {
    const std::string profile = TempProfile(windowed ? "memory-windowed" : "memory-headless");
    RemoveProfile(profile);
    long peak = -1;
    {
        std::vector<std::string> args{"--automation", "--seed", "5", "--profile", profile, "--clock", "2026-12-23T10:00:00",
                                      "--ads", "fill"};
        if (!windowed) args.insert(args.begin(), "--headless");
        if (renderer) args.insert(args.end(), {"--renderer", renderer});
        GameProcess game(args, GameProcess::Options{display ? display : ""});
        std::string reply;
        auto cmd = [&](const std::string& c) {
            bool ok = game.Send(c) && ReadLine(game, &reply);
            if (auto at = reply.find("\"scene\":"); at != std::string::npos) {
                const char scene = reply[at + 8];
                if (visited->find(scene) == std::string::npos) *visited += scene;
            }
            return ok;
        };
        auto click = [&](const std::string& name) { cmd("{\"cmd\":\"click\",\"name\":\"" + name + "\"}"); };
        auto seconds = [&](double s) {
            if (windowed)
                usleep(useconds_t(s * 1e6));
            else
                cmd("{\"cmd\":\"step\",\"frames\":" + std::to_string(int(s * 60)) + "}");
            cmd("{\"cmd\":\"scene\"}");
        };
        // A slow window (OpenGL rasterised on the processor) takes longer: wait for the scene.
        auto reach = [&](char scene) {
            for (int i = 0; windowed && i < 40 && reply.find(std::string("\"scene\":") + scene) == std::string::npos; ++i)
                seconds(0.5);
        };
        cmd("{\"cmd\":\"scene\"}");
        seconds(7);  // the splash, then the home screen
        reach('1');
        cmd("{\"cmd\":\"ad\",\"action\":\"close\"}");
        seconds(4);
        cmd("{\"cmd\":\"ad\",\"action\":\"close\"}");
        click("ButtonComfirm");  // the daily reward
        seconds(0.5);
        click("DetailRewardDaily/Card/BackButton");
        seconds(0.5);
        for (const auto& [screen, scene] : {std::pair{"HeroButton", '3'}, std::pair{"ShopButton", '2'}}) {
            click(screen);
            seconds(3);
            reach(scene);
            click("BackButton");
            seconds(3);
            reach('1');
        }
        click("PlayButton");
        seconds(3);
        reach('4');
        click("LoadLevel_0");  // the level map: into the battle
        seconds(6);
        reach('5');
        seconds(2);
        peak = game.PeakKb();
        if (memory && cmd("{\"cmd\":\"memory\"}")) *memory = nlohmann::json::parse(reply, nullptr, false);
    }
    RemoveProfile(profile);
    return peak;
}

// --- a real window ---

// The windowing system's share: the peak of a process that only opens an SDL window with a
// renderer in the same display and presents a second of cleared frames.
long EmptyWindowPeakKb(const char* display, const char* renderer) {
    int out[2];
    if (pipe(out)) return -1;
    std::fflush(nullptr);  // else a child would print what is still buffered again
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        const std::string kind = renderer;
        if (kind == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
        if (started && kind != "none") {
            SDL_Window* w = SDL_CreateWindow("empty", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
            SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, kind == "gl" ? SDL_RENDERER_ACCELERATED : SDL_RENDERER_SOFTWARE) : nullptr;
            for (int i = 0; r && i < 60; ++i) {
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
                usleep(16000);
            }
        }
        long kb = -1;
        std::ifstream status("/proc/self/status");
        std::string word;
        while (started && status >> word)
            if (word == "VmHWM:") status >> kb;
        const std::string line = std::to_string(kb) + "\n";
        if (write(out[1], line.data(), line.size()) < 0) _exit(1);
        _exit(0);
    }
    close(out[1]);
    char buffer[64] = {};
    const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    waitpid(pid, nullptr, 0);
    return n > 0 ? std::atol(buffer) : -1;
}

}  // namespace

// --- main ---

int main() {
    auto battles = Battles(4);
    if (battles.empty()) {
        std::fprintf(stderr, "no battle finished: is %s/kiclash built?\n", KICLASH_BINARY_DIR);
        return 1;
    }
    double simulated = 0, wall = 0;
    for (size_t i = 0; i < battles.size(); ++i) {
        const double s = double(battles[i].frames) / 60.0;
        std::printf("battle %zu: %.1f s simulated in %.1f ms: %.0fx\n", i + 1, s, battles[i].wall * 1000, s / battles[i].wall);
        simulated += s;
        wall += battles[i].wall;
    }
    std::printf("battle_speed=%.0fx  (target: >= 2000x)\n", simulated / wall);
    std::string drawn, undrawn;
    const double windowedMb = double(PeakMemoryKb(true, &drawn)) / 1024.0;
    const double headlessMb = double(PeakMemoryKb(false, &undrawn)) / 1024.0;
    std::printf("peak_rss_mb=%.1f  (windowed, every frame drawn, scenes %s; target: < 120)\n", windowedMb, drawn.c_str());
    std::printf("headless_peak_rss_mb=%.1f  (first frame drawn only, scenes %s) ratio=%.2f\n", headlessMb, undrawn.c_str(),
                headlessMb > 0 ? windowedMb / headlessMb : 0.0);
    Xvfb x;
    if (x.display.empty()) {
        std::printf("x11: no Xvfb here, the real-window figures are not taken\n");
        return 0;
    }
    const double bareMb = double(EmptyWindowPeakKb(x.display.c_str(), "none")) / 1024.0;  // SDL's video, no window
    struct Way {
        const char* renderer;
        const char* name;
    } ways[] = {{"gl", "OpenGL (llvmpipe here)"}, {"software", "the software renderer"}};
    for (const Way& way : ways) {
        std::string seen;
        nlohmann::json m;
        const double realMb = double(PeakMemoryKb(true, &seen, x.display.c_str(), way.renderer, &m)) / 1024.0;
        const double emptyMb = double(EmptyWindowPeakKb(x.display.c_str(), way.renderer)) / 1024.0;
        const bool gl = std::string(way.renderer) == "gl";
        const double share = realMb - emptyMb, target = gl ? 60 : 110, figure = gl ? share : realMb;
        std::printf("x11_%s_peak_rss_mb=%.1f  (a real window under Xvfb drawn with %s, scenes %s)  x11_%s_empty_window_mb=%.1f  "
                    "x11_%s_game_share_mb=%.1f  (target: %s < %.0f: %s)\n",
                    way.renderer, realMb, way.name, seen.c_str(), way.renderer, emptyMb, way.renderer, share,
                    gl ? "game share" : "whole session", target, figure < target ? "met" : "MISSED");
        if (!m.is_object()) continue;
        const double mb = 1024.0 * 1024.0;
        const double textures = m.value("textures", 0.0) / mb, surfaces = m.value("surfaces_waiting_peak", 0.0) / mb;
        const double audio = m.value("audio", 0.0) / mb, rss = m.value("rss_kb", 0.0) / 1024.0;
        const double driver = emptyMb - bareMb;
        std::printf("    split at the session's end (RSS %.1f MB): textures %.1f (sprites %.1f, peak %.1f; texts %.1f), "
                    "the driver's %.1f (an empty window over SDL's video alone), surfaces waiting %.1f at most, audio %.1f, "
                    "fonts %d faces, SDL's video %.1f, the rest %.1f\n",
                    rss, textures, m.value("sprite_textures", 0.0) / mb, m.value("sprite_textures_peak", 0.0) / mb,
                    m.value("text_textures", 0.0) / mb, driver, surfaces, audio, m.value("font_faces", 0), bareMb,
                    rss - bareMb - driver - textures - surfaces - audio);
    }
    return 0;
}
