#pragma once
// A desktop computer (and the headless game): the window can quit, the profile is a file kept
// for good, and a save the player carries is one file beside the profile, written whole through
// a fresh file and read only as a regular file of a capped size, never through a link.
#include <string>

#include "platform/Device.h"

class DesktopDevice : public Device {
public:
    explicit DesktopDevice(std::string saveFile) : saveFile_(std::move(saveFile)) {}

    std::string WriteSaveFile(const std::string& text, std::string* error) override;
    void ReadSaveFile(size_t maxBytes, FileDone done) override;
    const std::string& saveFile() const { return saveFile_; }

    // The same, for the command line's --export-profile and --import-profile.
    static bool WriteWhole(const std::string& path, const std::string& text, std::string* error);
    static bool ReadCapped(const std::string& path, size_t maxBytes, std::string* text, std::string* error);

private:
    std::string saveFile_;
};
