// The CPU the desktop game costs a second, in a real window (under Xvfb when it is installed,
// else SDL's dummy video driver), taken from the process's own counters past a warm-up:
//   desktop_home_rest_cores=...     the home screen with nothing open (target: at most 0.25)
//   desktop_battle_cores=...        level 1 being fought
//   ..._saver_cores=...             the same with the battery saver (30 frames a second)
// Sections: the game's CPU, main.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "Xvfb.h"

namespace {

constexpr double kHomeTarget = 0.25;
constexpr double kSample = 3.0;  // seconds measured
constexpr double kWarm = 2.0;    // seconds left out first

// --- the game's CPU ---

// User and system seconds the process has run, its threads included.
double CpuSeconds(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

// Cores used over kSample seconds of wall time.
double Cores(int pid) {
    using Clock = std::chrono::steady_clock;
    std::this_thread::sleep_for(std::chrono::duration<double>(kWarm));
    const double cpu0 = CpuSeconds(pid);
    const auto t0 = Clock::now();
    std::this_thread::sleep_for(std::chrono::duration<double>(kSample));
    const double cpu1 = CpuSeconds(pid);
    return (cpu1 - cpu0) / std::chrono::duration<double>(Clock::now() - t0).count();
}

struct Figures {
    double home = -1, battle = -1;
    std::string scenes;
};

// The home screen at rest, then level 1, each measured once its scene is in.
Figures Session(const std::string& display, bool saver) {
    const std::string profile = "/tmp/kiclash-bench-cpu-" + std::to_string(getpid()) + ".db";
    for (const char* s : {"", "-wal", "-shm"}) std::remove((profile + s).c_str());
    Figures f;
    {
        GameProcess game({"--automation", "--seed", "5", "--profile", profile, "--clock", "2026-12-23T10:00:00", "--ads", "nofill"},
                         GameProcess::Options{display});
        auto cmd = [&](const std::string& c) {
            game.Send(c);
            auto reply = game.ReadLine();
            return reply ? *reply : std::string();
        };
        auto waitScene = [&](char scene) {
            for (int i = 0; i < 300; ++i) {
                if (cmd(R"({"cmd":"scene"})").find(std::string("\"scene\":") + scene) != std::string::npos &&
                    cmd(R"({"cmd":"find","name":"Load"})").find("\"active\":false") != std::string::npos) {
                    f.scenes += scene;
                    return;
                }
                usleep(100000);
            }
        };
        waitScene('1');
        cmd(R"({"cmd":"click","name":"ButtonComfirm"})");
        usleep(300000);
        cmd(R"({"cmd":"click","name":"DetailRewardDaily/Card/BackButton"})");
        if (saver) {  // as the player turns it on
            cmd(R"({"cmd":"click","name":"SettingButton"})");
            cmd(R"({"cmd":"click","name":"BatterySaverButton"})");
            cmd(R"({"cmd":"click","name":"ClsoeSetting"})");
        }
        f.home = Cores(game.pid());
        cmd(R"({"cmd":"click","name":"PlayButton"})");
        waitScene('4');
        cmd(R"({"cmd":"click","name":"LoadLevel_0"})");
        waitScene('5');
        f.battle = Cores(game.pid());
    }
    for (const char* s : {"", "-wal", "-shm"}) std::remove((profile + s).c_str());
    return f;
}

}  // namespace

// --- main ---

int main() {
    Xvfb x;
    const char* where = x.display.empty() ? "SDL's dummy video driver (no Xvfb)" : "a real window under Xvfb";
    bool ok = true;
    for (bool saver : {false, true}) {
        const Figures f = Session(x.display, saver);
        const char* tag = saver ? "_saver" : "";
        std::printf("desktop_home_rest%s_cores=%.3f  desktop_battle%s_cores=%.3f  (%s, scenes %s; home target <= %.2f: %s)\n",
                    tag, f.home, tag, f.battle, where, f.scenes.c_str(), kHomeTarget,
                    f.home >= 0 && f.home <= kHomeTarget ? "met" : "NOT MET");
        ok = ok && f.scenes == "145";
    }
    return ok ? 0 : 1;
}
