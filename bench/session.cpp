// Whole sessions of the real game binary, headless.
//   battle_speed=...x   simulated seconds per wall second of each battle the autoplay bot
//                       plays, from its "scene 5" line to its result line (target: >= 2000x)
//   peak_rss_mb=...     VmHWM of a windowed session (SDL's dummy video driver) that visits
//                       every scene, every frame drawn (target: < 120 MB); and the same
//                       session headless, where only the first frame is drawn
//   x11_...             the same windowed session in a real X window under Xvfb (when it is
//                       installed), beside an empty SDL window with a renderer in the same
//                       display: the difference is the game's own share (target: < 80 MB)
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

#include "GameProcess.h"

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
long PeakMemoryKb(bool windowed, std::string* visited, const char* display = nullptr) {
    const std::string profile = TempProfile(windowed ? "memory-windowed" : "memory-headless");
    RemoveProfile(profile);
    long peak = -1;
    {
        std::vector<std::string> args{"--automation", "--seed", "5", "--profile", profile, "--clock", "2026-12-23T10:00:00",
                                      "--ads", "fill"};
        if (!windowed) args.insert(args.begin(), "--headless");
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
        cmd("{\"cmd\":\"scene\"}");
        seconds(7);  // the splash, then the home screen
        cmd("{\"cmd\":\"ad\",\"action\":\"close\"}");
        seconds(4);
        cmd("{\"cmd\":\"ad\",\"action\":\"close\"}");
        click("ButtonComfirm");  // the daily reward
        seconds(0.5);
        click("DetailRewardDaily/Card/BackButton");
        seconds(0.5);
        for (const char* screen : {"HeroButton", "ShopButton"}) {
            click(screen);
            seconds(3);
            click("BackButton");
            seconds(3);
        }
        click("PlayButton");
        seconds(3);
        click("LoadLevel_0");  // the level map: into the battle
        seconds(6);
        peak = game.PeakKb();
    }
    RemoveProfile(profile);
    return peak;
}

// --- a real window ---

// An X server of our own for the length of the benchmark; none when Xvfb is not installed.
struct Xvfb {
    pid_t pid = -1;
    std::string display;
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        const int number = 90 + int(getpid() % 400);
        display = ":" + std::to_string(number);
        pid = fork();
        if (pid == 0) {
            FILE* devnull = std::fopen("/dev/null", "w");
            if (devnull) {
                dup2(fileno(devnull), 1);
                dup2(fileno(devnull), 2);
            }
            execl("/usr/bin/Xvfb", "Xvfb", display.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp", (char*)nullptr);
            _exit(127);
        }
        const std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        for (int i = 0; i < 100 && access(socket.c_str(), F_OK) != 0; ++i) usleep(50000);
        if (access(socket.c_str(), F_OK) != 0) display.clear();
    }
    ~Xvfb() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
};

// The windowing system's share: the peak of a process that only opens an SDL window with a
// renderer in the same display and presents a second of cleared frames.
long EmptyWindowPeakKb(const char* display) {
    int out[2];
    if (pipe(out)) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("DISPLAY", display, 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        long kb = -1;
        if (SDL_Init(SDL_INIT_VIDEO) == 0) {
            SDL_Window* w = SDL_CreateWindow("empty", 0, 0, 1280, 720, SDL_WINDOW_RESIZABLE);
            SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
            if (!r && w) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
            for (int i = 0; r && i < 60; ++i) {
                SDL_RenderClear(r);
                SDL_RenderPresent(r);
                usleep(16000);
            }
            std::ifstream status("/proc/self/status");
            std::string word;
            while (status >> word)
                if (word == "VmHWM:") status >> kb;
        }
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
    std::string seen;
    const double realMb = double(PeakMemoryKb(true, &seen, x.display.c_str())) / 1024.0;
    const double emptyMb = double(EmptyWindowPeakKb(x.display.c_str())) / 1024.0;
    std::printf("x11_peak_rss_mb=%.1f  (a real window under Xvfb, scenes %s)  x11_empty_window_mb=%.1f  "
                "x11_game_share_mb=%.1f  (target: < 80)\n",
                realMb, seen.c_str(), emptyMb, realMb - emptyMb);
    return 0;
}
