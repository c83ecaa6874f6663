/*
 * Runs the game as a forked child with its stdin and stdout on pipes and its stderr in a temp
 * file. Commands go out through Write, and replies collect in a buffer from which ReadLine cuts
 * single lines; both waits are bounded by the same timeout. The process id and pipe ends are -1
 * when there is nothing to use, and the methods test for that, so a failed start shows up as
 * failed calls. Kill and Wait both reap the child, after which its id is forgotten.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

// Sections: starting and ending / speaking / reading what it left / temp profiles

namespace {
// Generous: only guards a test against a game that stopped answering.
constexpr int kReplyTimeoutMs = 120000;

std::string TempName(const char* tag, const char* suffix) {
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter the names within one:
    // "kiclash-game-4711-0.err", then "kiclash-profile-4711-1.db".
    return (std::filesystem::temp_directory_path() /
            ("kiclash-" + std::string(tag) + "-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + suffix))
        .string();
}
}  // namespace

// ---------------------------------------------------------------- starting and ending

std::string GameProcess::Binary() { return std::string(KICLASH_BINARY_DIR) + "/kiclash"; }

GameProcess::GameProcess(const std::vector<std::string>& args, const Options& options) {
    errFile_ = TempName("game", ".err");
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0) return;
    if (pipe(fromChild) != 0) {
        close(toChild[0]);
        close(toChild[1]);
        return;
    }
    signal(SIGPIPE, SIG_IGN);  // a game that died must not take the test with it
    std::fflush(nullptr);  // else the child would print again what is still buffered
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (err >= 0) dup2(err, 2);
        // If the child kept its copy of this write end, its own stdin would never reach end of
        // file when Wait closes the parent's.
        close(toChild[1]);
        close(fromChild[0]);
        if (options.display.empty()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        } else {
            setenv("DISPLAY", options.display.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
        }
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> all{Binary()};
        all.insert(all.end(), args.begin(), args.end());
        // These pointers reach into the strings of all, which must not change before execv; the
        // null ends the list.
        std::vector<char*> argv;
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers inherited from the test,
        // and Wait then reports 127.
        _exit(127);
    }
    // While the parent held the child's write end, ReadLine could not see end of file after the
    // game exits.
    close(toChild[0]);
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
    fcntl(in_, F_SETFL, fcntl(in_, F_GETFL) | O_NONBLOCK);  // a full pipe never blocks the test
}

GameProcess::~GameProcess() {
    Kill();
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
    std::remove(errFile_.c_str());
}

void GameProcess::Kill() {
    // The guard matters: kill with -1 would signal every process the test may signal, and with 0
    // its own group.
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void GameProcess::Signal(int sig) {
    if (pid_ > 0) kill(pid_, sig);
}

int GameProcess::Wait() {
    // End of input tells the game that no more commands come. The -1 makes later writes fail and
    // keeps the destructor from closing the descriptor twice.
    if (in_ >= 0) close(in_);
    in_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameProcess::Run(const std::vector<std::string>& args, std::string* errors) {
    GameProcess game(args);
    const int status = game.Wait();
    // Read before game goes out of scope, as its destructor removes the file.
    if (errors) *errors = game.Errors();
    return status;
}

// ---------------------------------------------------------------- speaking

bool GameProcess::Send(const std::string& line) { return Write(line + "\n"); }

bool GameProcess::Write(const std::string& text) {
    if (in_ < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(in_, text.data() + done, text.size() - done);
        // The pipe is full or a signal interrupted the call: wait for room, then resume at done,
        // since a write may have taken only part of the text.
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            pollfd p{in_, POLLOUT, 0};
            if (poll(&p, 1, kReplyTimeoutMs) <= 0) return false;
            continue;
        }
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::optional<std::string> GameProcess::ReadLine() {
    for (;;) {
        // One read can bring several lines. After "a\nb\nc" this returns "a", then "b" without
        // polling, and "c" stays until its newline arrives.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        pollfd p{out_, POLLIN, 0};
        // out_ is tested first because poll ignores a negative descriptor and would sit out the
        // whole timeout.
        if (out_ < 0 || poll(&p, 1, kReplyTimeoutMs) <= 0) return std::nullopt;
        char chunk[65536];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, size_t(n));
    }
}

nlohmann::json GameProcess::Command(const std::string& rawLine) {
    if (!Send(rawLine)) return nullptr;
    auto line = ReadLine();
    if (!line) return nullptr;
    auto reply = nlohmann::json::parse(*line, nullptr, false);
    // A string, not null, so a caller can tell a garbled reply from none and see its text.
    return reply.is_discarded() ? nlohmann::json("unparsable reply: " + *line) : reply;
}

// dump() without indentation escapes newlines inside strings, so the command stays one line.
nlohmann::json GameProcess::Command(const nlohmann::json& cmd) { return Command(cmd.dump()); }

// ---------------------------------------------------------------- reading what it left

std::string GameProcess::Errors() const {
    std::ifstream in(errFile_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

long GameProcess::PeakKb() const {
    if (pid_ <= 0) return -1;
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string word;
    // Scans word by word: "VmHWM: 51200 kB" yields 51200.
    while (status >> word)
        if (word == "VmHWM:") {
            long kb = -1;
            status >> kb;
            return kb;
        }
    return -1;
}

// ---------------------------------------------------------------- temp profiles

TempProfile::TempProfile() : path_(TempName("profile", ".db")) {}

TempProfile::~TempProfile() {
    // The empty suffix is the profile itself; removing a file that is not there merely fails.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path_ + suffix).c_str());
}
