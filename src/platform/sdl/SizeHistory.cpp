/*
 * Records which sprites each scene drew and at what sizes, and saves that record as text to be
 * loaded again. Note and Read add to the shared table drawn_, StartVisit empties one scene of it,
 * and Of and Text copy out of it, all under the mutex. Save writes a header with the window's size
 * and then the lines of Text that fit the caps. Load wants the same header and a body within the
 * caps before Read merges it.
 */
#include "platform/sdl/SizeHistory.h"

#include <sstream>

#include "platform/SideFile.h"
#include "platform/sdl/SpriteKey.h"

namespace {
// One line's fields, or false when it does not read as a size.
bool ParseLine(const std::string& line, int* scene, int* w, int* h, std::string* name) {
    std::istringstream fields(line);
    std::string extra;
    // A field left over fails the line, so a name cannot contain spaces: "3 64 32 hero" reads, "3
    // 64 32 big hero" does not. The outputs may be partly written even when the result is false.
    return (fields >> *scene >> *w >> *h >> *name) && !(fields >> extra) && *scene >= 0 && *w >= 1 && *h >= 1 &&
           *w <= kMaxSpritePixels && *h <= kMaxSpritePixels;
}
}  // namespace

void SizeHistory::StartVisit(int scene) {
    std::lock_guard lock(mutex_);
    // Sizes that Read took for this scene go too, so Of then gives only what was added since.
    drawn_[scene].clear();
}

bool SizeHistory::Note(int scene, const std::string& name, int key) {
    std::lock_guard lock(mutex_);
    // True when the name and key are new to the scene, false when Note or Read has already put
    // them there.
    return drawn_[scene].insert({name, key}).second;
}

std::vector<SizeHistory::Size> SizeHistory::Of(int scene) const {
    std::lock_guard lock(mutex_);
    auto it = drawn_.find(scene);
    return it == drawn_.end() ? std::vector<Size>{} : std::vector<Size>(it->second.begin(), it->second.end());
}

std::string SizeHistory::Text() const {
    std::ostringstream out;
    std::lock_guard lock(mutex_);
    // Negative scenes are left out, as ParseLine would refuse their lines.
    for (const auto& [scene, sizes] : drawn_)
        if (scene >= 0)
            for (const auto& [name, key] : sizes)
                out << scene << ' ' << SpriteKeyWidth(key) << ' ' << SpriteKeyHeight(key) << ' ' << name << '\n';
    return out.str();
}

size_t SizeHistory::Read(const std::string& text, const Known& known) {
    std::istringstream in(text);
    std::string line, name;
    size_t taken = 0;
    while (std::getline(in, line)) {
        int scene = -1, w = 0, h = 0;
        if (!ParseLine(line, &scene, &w, &h, &name) || !known(name)) continue;
        // Locked line by line and only after known has answered, so the callback never runs with
        // the mutex held.
        std::lock_guard lock(mutex_);
        // The insert counts 1 for a new size and 0 for a duplicate, so the total is of sizes
        // really added.
        taken += drawn_[scene].insert({name, SpriteKeyOf(float(w), float(h))}).second;
    }
    return taken;
}

std::string SizeHistory::Header(int width, int height) {
    return "sprite sizes for " + std::to_string(width) + "x" + std::to_string(height) + "\n";
}

// One breach of a cap refuses the whole body, while lines that do not parse are passed over and
// not counted.
bool SizeHistory::WithinCaps(const std::string& body, int width, int height, std::string* why) const {
    std::istringstream in(body);
    std::string line, name;
    size_t entries = 0;
    const int maxW = kMaxWindowMultiple * width, maxH = kMaxWindowMultiple * height;
    const double maxScenePixels = double(kMaxWindowsPerScene) * double(width) * double(height);
    std::map<int, double> scenePixels;
    while (std::getline(in, line)) {
        int scene = -1, w = 0, h = 0;
        if (!ParseLine(line, &scene, &w, &h, &name)) continue;
        if (++entries > kMaxEntries) {
            *why = "it holds more than " + std::to_string(kMaxEntries) + " sizes";
            return false;
        }
        if (w > maxW || h > maxH) {
            *why = "it holds a size of " + std::to_string(w) + "x" + std::to_string(h) + ", larger than any screen draws";
            return false;
        }
        // Areas add up per scene, in double so that large sums do not overflow an int. At
        // 1920x1080 one window counts as 2073600 pixels.
        if ((scenePixels[scene] += double(w) * double(h)) > maxScenePixels) {
            *why = "it holds more pictures for scene " + std::to_string(scene) + " than any screen draws";
            return false;
        }
    }
    return true;
}

size_t SizeHistory::Load(const std::string& path, int width, int height, const Known& known, std::string* why) {
    const SideFile::Reading file = SideFile::Read(path, kMaxFileBytes);
    if (file.found == SideFile::Found::Refused) {
        *why = path + " is ignored: " + file.why;
        return 0;
    }
    const std::string header = Header(width, height);
    // Neither case is an error, so why stays untouched. The header's closing newline is part of
    // the comparison, so 1920x1080 does not match a file for 1920x10800.
    if (file.found == SideFile::Found::Absent || file.text.compare(0, header.size(), header) != 0) return 0;
    const std::string body = file.text.substr(header.size());
    if (!WithinCaps(body, width, height, why)) {
        *why = path + " is ignored: " + *why;
        return 0;
    }
    return Read(body, known);
}

bool SizeHistory::Save(const std::string& path, int width, int height, std::string* why) const {
    // What a later load would refuse is not written: a size past the caps is simply not kept.
    std::istringstream all(Text());
    std::string body, line, name;
    size_t entries = 0;
    std::map<int, double> scenePixels;
    const double maxScenePixels = double(kMaxWindowsPerScene) * double(width) * double(height);
    // Stops at exactly kMaxEntries lines kept, which WithinCaps still accepts.
    while (std::getline(all, line) && entries < kMaxEntries) {
        int scene = -1, w = 0, h = 0;
        if (!ParseLine(line, &scene, &w, &h, &name) || w > kMaxWindowMultiple * width || h > kMaxWindowMultiple * height)
            continue;
        // Tested before adding, so a picture too large uses up nothing and a smaller one may still
        // fit: with 90 of 100 used, 20 is skipped and a later 10 is kept.
        if (scenePixels[scene] + double(w) * double(h) > maxScenePixels) continue;
        scenePixels[scene] += double(w) * double(h);
        body += line + '\n';
        ++entries;
    }
    return SideFile::Replace(path, Header(width, height) + body, why);
}
