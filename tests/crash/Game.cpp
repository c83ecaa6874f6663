/*
 * Starts the game with fork and exec, joined to the test by two pipes, and carries text both ways
 * until the child is reaped. Output gathers in buffer_, from which whole lines are cut one at a
 * time. A positive pid_ means a child still to be reaped; both ways of ending it reset pid_ to -1,
 * so the destructor's Kill does nothing after a completed Wait.
 */
#include "Game.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {
constexpr int kReplyTimeoutMs = 120000;  // only guards against a game that stopped answering
}

std::string Game::Binary() { return std::string(KICLASH_BINARY_DIR) + "/kiclash"; }

Game::Game(const std::vector<std::string>& args) {
    // With the process id, the counter gives each instance its own stderr file, even when one test
    // runs several games.
    static std::atomic<int> counter{0};
    errFile_ = (std::filesystem::temp_directory_path() /
                ("kiclash-crash-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".err"))
                   .string();
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    // Writing to a dead game would otherwise raise SIGPIPE and end the test process; ignored,
    // write fails and Send returns false.
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(err, 2);
        close(toChild[1]);
        close(fromChild[0]);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> all{Binary()};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv fails; _exit skips the exit handlers and stdio flushes inherited
        // from the test.
        _exit(127);
    }
    close(toChild[0]);
    // While the parent held this write end, reading would never see end of file after the game
    // died.
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);  // a full pipe never blocks the test
}

Game::~Game() {
    Kill();
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    std::remove(errFile_.c_str());
}

bool Game::Send(const std::string& lines) {
    size_t done = 0;
    while (done < lines.size()) {
        ssize_t n = write(in_, lines.data() + done, lines.size() - done);
        if (n < 0 && errno == EAGAIN) {
            pollfd p{in_, POLLOUT, 0};
            if (poll(&p, 1, kReplyTimeoutMs) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::optional<std::string> Game::ReadLine() {
    for (;;) {
        // Buffered lines go first: "ab\ncd" yields "ab" and keeps "cd" until its newline arrives.
        // Output left in the pipe stays readable after Kill.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        pollfd p{out_, POLLIN, 0};
        if (poll(&p, 1, kReplyTimeoutMs) <= 0) return std::nullopt;
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, size_t(n));
    }
}

void Game::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    // The system may reuse a reaped pid, so it must not be signalled again.
    pid_ = -1;
}

void Game::Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

int Game::Wait() {
    if (in_ >= 0) close(in_);
    in_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Game::Errors() const {
    std::ifstream in(errFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int Game::Run(const std::vector<std::string>& args, std::string* errors) {
    Game game(args);
    int status = game.Wait();
    if (errors) *errors = game.Errors();
    return status;
}
