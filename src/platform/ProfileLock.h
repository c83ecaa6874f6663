#pragma once
#include <memory>
#include <string>

// One game per profile, held while this object lives: an exclusive OS lock on the profile file
// itself (so two games through hard links to one file cannot both run) and on "<profile>.lock"
// beside it (so a profile moved aside and started afresh at the same path stays guarded). The
// kernel drops both when the process dies, so a crash never leaves them stuck. The profile is
// opened only as a regular file reached without a link, and made (empty) when it is absent.
class ProfileLock {
public:
    // Null with *error naming the cause: in use by another game, a symbolic link, not a regular
    // file, a folder that cannot be written.
    static std::unique_ptr<ProfileLock> Take(const std::string& profile, std::string* error);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    ProfileLock(int file, int side) : file_(file), side_(side) {}
    int file_ = -1;  // the profile itself
    int side_ = -1;  // "<profile>.lock"
};
