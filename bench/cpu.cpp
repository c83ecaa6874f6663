// The CPU the desktop game costs a second, in a real window (under Xvfb when it is installed,
// else SDL's dummy video driver), taken from the process's own counters past a warm-up:
//   desktop_home_rest_cores=...     the home screen with nothing open, left alone until the game
//                                   rests (its backdrop settled, nothing drawn) (target: at most 0.25)
//   desktop_home_swaying_cores=...  the same screen in the seconds after a touch, its backdrop swaying
//   desktop_battle_cores=...        level 1 being fought
//   ..._saver_cores=...             the same with the battery saver (30 frames a second)
// Beside each, the frames drawn a second (a frame that shows what the window shows already is not
// drawn again), and the machine's load average.
// Sections: the game's CPU, the session, main.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameProcess.h"
#include "Xvfb.h"

namespace {

constexpr double kHomeTarget = 0.25;
constexpr double kSample = 3.0;  // seconds measured
constexpr double kWarm = 1.0;    // seconds left out first
constexpr int kRestWaitTenths = 250;  // the most a home screen may take to rest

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

std::string LoadAverage() {
    std::ifstream in("/proc/loadavg");
    double one = 0, five = 0;
    in >> one >> five;
    char text[96];
    std::snprintf(text, sizeof text, "load %.1f, %.1f over 5 min, on %u cores", one, five, std::thread::hardware_concurrency());
    return text;
}

struct Measured {
    double cores = -1;
    double drawnPerSecond = -1;
    std::string load;
};

// --- the session ---

class Session {
public:
    Session(const std::string& display, const std::string& profile)
        : game_({"--automation", "--seed", "5", "--profile", profile, "--clock", "2026-12-23T10:00:00", "--ads", "nofill"},
                GameProcess::Options{display}) {}

    nlohmann::json Cmd(const std::string& c) {
        game_.Send(c);
        auto reply = game_.ReadLine();
        return reply ? nlohmann::json::parse(*reply, nullptr, false) : nlohmann::json();
    }
    void Click(const std::string& name) { Cmd(R"({"cmd":"click","name":")" + name + "\"}"); }
    bool WaitScene(int scene) {
        for (int i = 0; i < 300; ++i) {
            const auto s = Cmd(R"({"cmd":"scene"})"), load = Cmd(R"({"cmd":"find","name":"Load"})");
            if (s.value("scene", -1) == scene && !load.value("active", true)) return true;
            usleep(100000);
        }
        return false;
    }
    bool WaitRest() {
        for (int i = 0; i < kRestWaitTenths; ++i) {
            if (Cmd(R"({"cmd":"drawing"})").value("resting", false)) return true;
            usleep(100000);
        }
        return false;
    }
    // Cores used over kSample seconds of wall time, past kWarm; frames drawn a second.
    Measured Measure() {
        using Clock = std::chrono::steady_clock;
        std::this_thread::sleep_for(std::chrono::duration<double>(kWarm));
        Measured m;
        const double cpu0 = CpuSeconds(game_.pid());
        const double drawn0 = Cmd(R"({"cmd":"drawing"})").value("presents", 0.0);
        const auto t0 = Clock::now();
        std::this_thread::sleep_for(std::chrono::duration<double>(kSample));
        const double cpu1 = CpuSeconds(game_.pid());
        const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
        m.drawnPerSecond = (Cmd(R"({"cmd":"drawing"})").value("presents", 0.0) - drawn0) / seconds;
        m.cores = (cpu1 - cpu0) / seconds;
        m.load = LoadAverage();
        return m;
    }

private:
    GameProcess game_;
};

struct Figures {
    Measured swaying, rest, battle;
    std::string scenes;
    bool rested = false;
    bool saverOn = false;
};

// The home screen right after a touch, then left alone until it rests; then level 1.
Figures Run(const std::string& display, bool saver) {
    const std::string profile = "/tmp/kiclash-bench-cpu-" + std::to_string(getpid()) + ".db";
    for (const char* s : {"", "-wal", "-shm"}) std::remove((profile + s).c_str());
    Figures f;
    {
        Session s(display, profile);
        if (s.WaitScene(1)) f.scenes += '1';
        s.Click("ButtonComfirm");
        usleep(300000);
        s.Click("DetailRewardDaily/Card/BackButton");
        if (saver) {  // as the player turns it on: the settings' Display page, its ON
            s.Click("SettingButton");
            s.Click("ShowSection_1");
            s.Click("BatterySaver_1");
            s.Click("ClsoeSetting");
            f.saverOn = s.Cmd(R"({"cmd":"pref_get","key":"BatterySaver"})").value("int", 0) == 1;
        }
        f.swaying = s.Measure();
        f.rested = s.WaitRest();
        f.rest = s.Measure();
        s.Click("PlayButton");
        if (s.WaitScene(4)) f.scenes += '4';
        s.Click("LoadLevel_0");
        if (s.WaitScene(5)) f.scenes += '5';
        f.battle = s.Measure();
    }
    for (const char* s : {"", "-wal", "-shm", ".lock", ".sizes"}) std::remove((profile + s).c_str());
    return f;
}

void Print(const char* name, const char* tag, const Measured& m, const char* note) {
    std::printf("desktop_%s%s_cores=%.3f  (%.1f frames drawn a second; %s)%s\n", name, tag, m.cores, m.drawnPerSecond,
                m.load.c_str(), note);
}

}  // namespace

// --- main ---

int main() {
    Xvfb x;
    std::printf("desktop: %s\n", x.display.empty() ? "SDL's dummy video driver (no Xvfb)" : "a real window under Xvfb");
    bool ok = true;
    for (bool saver : {false, true}) {
        const Figures f = Run(x.display, saver);
        const char* tag = saver ? "_saver" : "";
        const bool met = f.rested && f.rest.cores >= 0 && f.rest.cores <= kHomeTarget;
        char verdict[96];
        std::snprintf(verdict, sizeof verdict, "  home at rest target <= %.2f: %s%s", kHomeTarget, met ? "met" : "NOT MET",
                      f.rested ? "" : " (it never rested)");
        Print("home_swaying", tag, f.swaying, "  the backdrop swaying after a touch");
        Print("home_rest", tag, f.rest, verdict);
        Print("battle", tag, f.battle, "");
        if (saver && !f.saverOn) std::printf("the battery saver could not be turned on: its figures are not the saver's\n");
        ok = ok && f.scenes == "145" && (!saver || f.saverOn);
    }
    return ok ? 0 : 1;
}
