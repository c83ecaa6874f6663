/*
 * Starts the game as a child process and exchanges lines of text with it over two pipes. The
 * constructor forks and ties the child's stdin and stdout to in_ and out_; Send writes a line, and
 * ReadLine gathers output in buffer_ until a newline arrives. Command joins the two and takes the
 * next line as the reply, so output still unread from earlier would be mistaken for it. Wait ends
 * the input and collects the exit status, while the destructor kills a child not yet waited for.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>

namespace {
// Generous: only guards a test against a game that stopped answering.
constexpr int kReplyTimeoutMs = 120000;
}  // namespace

std::string GameProcess::Binary() { return std::string(KICLASH_BINARY_DIR) + "/kiclash"; }

GameProcess::GameProcess(const std::vector<std::string>& args) {
    int toChild[2], fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) return;
    // Writing to a game that has died now fails with an error, which Send turns into false,
    // instead of killing the test process.
    signal(SIGPIPE, SIG_IGN);
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toChild[0], 0);
        dup2(fromChild[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        // If the child kept this write end, closing in_ in the parent would never reach it as end
        // of input.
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
        // Reached only if execv fails; _exit leaves without running the exit handlers copied from
        // the test process.
        _exit(127);
    }
    close(toChild[0]);
    // With the parent's copy gone, read reports end of file once the child's side closes.
    close(fromChild[1]);
    in_ = toChild[1];
    out_ = fromChild[0];
}

GameProcess::~GameProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (in_ >= 0) close(in_);
    if (out_ >= 0) close(out_);
}

bool GameProcess::Send(const std::string& line) {
    std::string data = line + "\n";
    size_t done = 0;
    while (done < data.size()) {
        // A pipe may take only part of the data, so the loop goes on from the bytes already
        // written.
        ssize_t n = write(in_, data.data() + done, data.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::optional<std::string> GameProcess::ReadLine() {
    for (;;) {
        // One read can bring several lines or half of one: with "a\nb" buffered, "a" is returned
        // and "b" waits for the next call.
        if (auto nl = buffer_.find('\n'); nl != std::string::npos) {
            std::string line = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            return line;
        }
        pollfd p{out_, POLLIN, 0};
        // The timeout covers each wait for more bytes, not the whole line.
        if (poll(&p, 1, kReplyTimeoutMs) <= 0) return std::nullopt;
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0) return std::nullopt;
        buffer_.append(chunk, size_t(n));
    }
}

nlohmann::json GameProcess::Command(const std::string& rawLine) {
    if (!Send(rawLine)) return nullptr;
    auto line = ReadLine();
    if (!line) return nullptr;
    auto reply = nlohmann::json::parse(*line, nullptr, false);
    return reply.is_discarded() ? nlohmann::json("unparsable reply: " + *line) : reply;
}

nlohmann::json GameProcess::Command(const nlohmann::json& cmd) { return Command(cmd.dump()); }

int GameProcess::Wait() {
    if (in_ >= 0) close(in_);
    in_ = -1;
    int status = 0;
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1;
    // Once reaped, the pid may be reused by the system, so the destructor must not signal it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int GameProcess::Run(const std::vector<std::string>& args) {
    GameProcess game(args);
    return game.Wait();
}

TempProfile::TempProfile() {
    static std::atomic<int> counter{0};
    path_ = (std::filesystem::temp_directory_path() /
             ("kiclash-app-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++) + ".db"))
                .string();
}

TempProfile::~TempProfile() {
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path_ + suffix).c_str());
}
