#pragma once
#include <memory>
#include <string>

// One game per profile: an exclusive OS lock on "<profile>.lock", held while this object
// lives. The kernel drops it when the process dies, so a crash never leaves it stuck.
class ProfileLock {
public:
    // Null with *error set when another process holds the lock or the file cannot be made.
    static std::unique_ptr<ProfileLock> Take(const std::string& profile, std::string* error);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

private:
    explicit ProfileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};
