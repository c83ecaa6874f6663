#pragma once
// The game binary in a child process: commands written to its stdin, replies read from its
// stdout, stderr kept in a file so a test can read what the game reported.
#include <optional>
#include <string>
#include <vector>

class Game {
public:
    explicit Game(const std::vector<std::string>& args);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool Send(const std::string& lines);       // as many lines as the pipe takes, newline-ended
    std::optional<std::string> ReadLine();     // nullopt once the game's output is closed
    void Kill();                               // SIGKILL, then reaped
    void Signal(int sig);                      // sent, not waited for
    int Wait();                                // closes stdin; the exit status, -1 if killed
    std::string Errors() const;                // what the game wrote to stderr so far

    static std::string Binary();
    // One run without input: the exit status, and stderr into *errors.
    static int Run(const std::vector<std::string>& args, std::string* errors);

private:
    int pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffer_, errFile_;
};
