#pragma once
// The real game binary in a child process, spoken to through pipes: commands written to its
// stdin, replies read from its stdout, stderr kept in a file for Errors(). The one driver of
// every suite and benchmark that runs the game from outside.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    struct Options {
        std::string display;  // an X display to open a real window on; SDL's dummy video driver when empty
    };

    // Starts KICLASH_BINARY_DIR/kiclash with these arguments.
    explicit GameProcess(const std::vector<std::string>& args) : GameProcess(args, Options{}) {}
    GameProcess(const std::vector<std::string>& args, const Options& options);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Send(const std::string& line);     // one line: its newline is added
    bool Write(const std::string& text);    // newline-ended lines, as many as given; never blocks for good
    std::optional<std::string> ReadLine();  // nullopt once the game closed its output (or stopped answering)
    // Sends one command and parses its reply; a null json when none came.
    nlohmann::json Command(const nlohmann::json& cmd);
    nlohmann::json Command(const std::string& rawLine);

    void Kill();                 // SIGKILL, then reaped
    void Signal(int sig);        // sent, not waited for
    int Wait();                  // closes stdin; the exit status, -1 when it did not exit normally
    std::string Errors() const;  // what the game wrote to stderr so far
    long PeakKb() const;         // its peak resident memory (VmHWM) in kB; -1 once reaped
    int pid() const { return pid_; }

    static std::string Binary();
    // One run without input: the exit status, and what it wrote to stderr into *errors.
    static int Run(const std::vector<std::string>& args, std::string* errors = nullptr);

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_, errFile_;
};

// A fresh profile file in the temp folder, removed with its WAL files afterwards.
class TempProfile {
public:
    TempProfile();
    ~TempProfile();
    TempProfile(const TempProfile&) = delete;
    TempProfile& operator=(const TempProfile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
