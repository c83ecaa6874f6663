#pragma once
// The real game binary run headless in a child process, spoken to through pipes.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

class GameProcess {
public:
    // Starts KICLASH_BINARY_DIR/kiclash with these arguments (stderr goes to /dev/null).
    explicit GameProcess(const std::vector<std::string>& args);
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Send(const std::string& line);
    std::optional<std::string> ReadLine();  // nullopt when the game closed its output (or hung)
    // Sends one command and parses its reply; a null json when none came.
    nlohmann::json Command(const nlohmann::json& cmd);
    nlohmann::json Command(const std::string& rawLine);
    int Wait();  // closes stdin, then the exit status (-1 when it did not exit normally)

    static std::string Binary();
    static int Run(const std::vector<std::string>& args);  // exit status of a run without input

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_;
};

// A fresh profile file in the temp folder, removed with its WAL files afterwards.
class TempProfile {
public:
    TempProfile();
    ~TempProfile();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};
