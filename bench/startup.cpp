// Start-up and frame cost of the desktop game, headless.
//   cold start: from spawning the binary to the reply after its first rendered frame
//   home frame: main-thread CPU time of one home-screen frame, drawn by the software renderer
//               (the headless one) and as a headless step alone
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

#include "app/App.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"

namespace {
using Clock = std::chrono::steady_clock;

std::string TempProfile(const char* tag) {
    return (std::filesystem::temp_directory_path() / (std::string("kiclash-bench-") + tag + ".db")).string();
}

void RemoveProfile(const std::string& path) {
    for (const char* s : {"", "-wal", "-shm"}) std::remove((path + s).c_str());
}

// Milliseconds from fork to the reply of the first step, or -1.
double ColdStartMs(const std::string& profile) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) || pipe(fromChild)) return -1;
    auto t0 = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        close(toChild[1]);
        close(fromChild[0]);
        std::string bin = std::string(KICLASH_BINARY_DIR) + "/kiclash";
        execl(bin.c_str(), bin.c_str(), "--headless", "--automation", "--profile", profile.c_str(), (char*)nullptr);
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

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void Report(const char* what, std::vector<double> v, double target) {
    std::sort(v.begin(), v.end());
    double median = v[v.size() / 2], p95 = v[std::min(v.size() - 1, v.size() * 95 / 100)];
    std::printf("%-28s min %8.3f ms  median %8.3f ms  p95 %8.3f ms", what, v.front(), median, p95);
    if (target > 0) std::printf("  (target < %.0f ms: %s)", target, median < target ? "met" : "MISSED");
    std::printf("\n");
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

    const std::string homeProfile = TempProfile("home");
    RemoveProfile(homeProfile);
    const char* argv[] = {"kiclash", "--headless", "--seed", "1", "--profile", homeProfile.c_str()};
    std::string error;
    auto flags = Flags::Parse(6, argv, &error);
    App app(*flags);
    if (app.Start() != 0) return 1;
    app.Frame(App::kStep);
    app.engine().scenes().LoadScene(1);                   // straight to the home screen
    for (int i = 0; i < 120; ++i) app.Frame(App::kStep);  // past its first frames and sprite sizes
    std::vector<double> frame;
    for (int i = 0; i < 600; ++i) {
        double t0 = ThreadCpuMs();
        app.Frame(App::kStep);
        app.Render();
        frame.push_back(ThreadCpuMs() - t0);
    }
    Report("home frame (CPU, drawn)", frame, 0);
    std::vector<double> step;
    for (int i = 0; i < 600; ++i) {
        double t0 = ThreadCpuMs();
        app.Frame(App::kStep);  // headless: the engine step alone, nothing drawn
        step.push_back(ThreadCpuMs() - t0);
    }
    Report("home frame (CPU, step only)", step, 0);
    RemoveProfile(homeProfile);
    return 0;
}
