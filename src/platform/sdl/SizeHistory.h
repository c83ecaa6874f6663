#pragma once
// The sizes each scene drew on its last visit, so that a later visit, or a later launch, makes
// them while the scene loads. Kept beside the profile as text, one "scene width height name" a
// line under a header naming the window shape they were drawn for. That file is outside input:
// it is read only within caps (bytes, lines, each size within what a screen of that shape
// draws), and a file past any cap is ignored whole and written afresh at the next save.
// Any thread.
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

class SizeHistory {
public:
    using Size = std::pair<std::string, int>;  // sprite name, size key (SpriteKey.h)
    using Known = std::function<bool(const std::string& name)>;

    static constexpr size_t kMaxFileBytes = 256 << 10;
    static constexpr size_t kMaxEntries = 1000;  // a whole session draws about 150
    // A scene draws at most a few windows' worth of pictures (the level map scrolled end to end
    // about six): more would be made while it loads and held, so it is no history of ours.
    static constexpr int kMaxWindowsPerScene = 16;
    // Nothing on a screen is drawn larger than this many times the window on either side (a
    // backdrop covering a window of another shape overflows it by a third at most).
    static constexpr int kMaxWindowMultiple = 2;

    void StartVisit(int scene);  // what this visit draws replaces what the last one drew
    bool Note(int scene, const std::string& name, int key);  // true when it was not noted yet
    std::vector<Size> Of(int scene) const;

    // Lines for the scenes shown so far; Read skips each line that does not read as a size of a
    // known sprite and returns how many it took.
    std::string Text() const;
    size_t Read(const std::string& text, const Known& known);

    // The file for a window of width x height pixels. Load returns how many sizes it took; a
    // file written for another shape is no error and takes none. *why says what was refused.
    size_t Load(const std::string& path, int width, int height, const Known& known, std::string* why);
    bool Save(const std::string& path, int width, int height, std::string* why) const;
    static std::string Header(int width, int height);

private:
    bool WithinCaps(const std::string& body, int width, int height, std::string* why) const;

    mutable std::mutex mutex_;
    std::map<int, std::set<Size>> drawn_;  // per scene
};
