#pragma once
// An X server of our own for the length of a benchmark; none when Xvfb is not installed
// (scripts/deps installs it).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

// An X server of our own for the length of the benchmark; none when Xvfb is not installed.
struct Xvfb {
    pid_t pid = -1;
    std::string display;
    Xvfb() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        const int number = 90 + int(getpid() % 400);
        display = ":" + std::to_string(number);
        std::fflush(nullptr);  // else a child would print what is still buffered again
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

