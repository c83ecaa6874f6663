#pragma once
// The automation driver: one JSON command per line in, one JSON reply line out
// ({"ok":true,...} or {"ok":false,"error":"..."}). A bad line gets an error and the session goes on;
// an error quotes at most 200 characters of what the caller sent.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/AudioOutput.h"
#include "platform/Math.h"
#include "platform/JsonReader.h"

class Object;
class Settings;

class AutomationDriver {
public:
    // A label as the renderer drew it: its rectangle, where its text went, its size as asked
    // and as drawn (canvas pixels).
    struct DrawnText {
        const Object* object;
        Rect rect, box;
        float asked, drawn;
    };
    struct Hooks {
        std::function<void()> stepFrame;  // one fixed 1/60 s frame through the whole app
        std::function<bool(const std::string& file, std::string* error)> screenshot;
        // The current frame drawn offscreen: each grid cell's mean relative luminance, row by row.
        std::function<bool(int cols, int rows, std::vector<float>* out, std::string* error)> luma;
        // The current frame drawn offscreen, every label it drew.
        std::function<bool(std::vector<DrawnText>* out, std::string* error)> texts;
        std::function<std::vector<PlayedSound>()> drainSounds;
        std::function<void(int width, int height)> resize;  // the window, in window pixels
        // The profile: a count that moves with every write or failed save, and why saving fails.
        std::function<int64_t()> saveEvents;
        std::function<std::string()> saveProblem;
        // Commits that reached the profile file so far; and, for crash tests, the process killed
        // right after the count-th commit from now.
        std::function<int64_t()> commits;
        std::function<void(int count)> crashAfterCommits;
        std::function<nlohmann::json()> memory;  // where the game's memory goes, by its own count
        std::function<nlohmann::json()> drawing;  // frames drawn and frames the window showed already
        Settings* settings = nullptr;  // the player's settings, changed as the panel changes them
    };

    explicit AutomationDriver(Hooks hooks);
    std::string Handle(const std::string& line);  // the reply, without its newline
    bool quitRequested() const { return quit_; }

private:
    using Json = nlohmann::json;
    using Command = std::function<Json(const Json&)>;

    Json Step(const Json& c);
    Json Scene(const Json& c);
    Json Find(const Json& c);
    Json Tree(const Json& c);
    Json Click(const Json& c);
    Json Pointer(const Json& c);
    Json Key(const Json& c);
    Json Gamepad(const Json& c);
    Json Focus(const Json& c);
    Json ScreenCmd(const Json& c);
    Json Buttons(const Json& c);
    Json Window(const Json& c);
    Json PrefGet(const Json& c);
    Json PrefSet(const Json& c);
    Json SettingCmd(const Json& c);
    Json Prefs(const Json& c);
    Json Saves(const Json& c);
    Json CrashAfterSaves(const Json& c);
    Json ClockCmd(const Json& c);
    Json Ad(const Json& c);
    Json LogCmd(const Json& c);
    Json Sounds(const Json& c);
    Json Screenshot(const Json& c);
    Json Luma(const Json& c);
    Json Texts(const Json& c);
    Json Memory(const Json& c);
    Json Drawing(const Json& c);
    Json Quit(const Json& c);

    bool GetString(const Json& c, const char* field, std::string* out, Json* failure);
    bool GetNumber(const Json& c, const char* field, double* out, Json* failure);
    Object* Resolve(const Json& c, bool preferShown, Json* failure);
    Json Describe(const Object& o) const;
    Json FrameInfo() const;
    void StepFrames(int64_t n);
    void MarkUnsaved(int64_t before, Json& reply) const;

    Hooks hooks_;
    std::map<std::string, Command> commands_;
    JsonReader reader_;  // the line being handled
    std::optional<std::string> music_;
    bool quit_ = false;
};
