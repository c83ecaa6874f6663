#include "platform/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::unique_ptr<ProfileLock> ProfileLock::Take(const std::string& profile, std::string* error) {
    const std::string name = profile + ".lock";
    int fd = open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = "cannot create the lock file '" + name + "': " + std::strerror(errno);
        return nullptr;
    }
    // flock, not fcntl: SQLite's own fcntl locks on the database stay independent of this one.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        close(fd);
        *error = why == EWOULDBLOCK ? "the profile '" + profile + "' is already in use by another running game"
                                    : "cannot lock the profile '" + profile + "': " + std::strerror(why);
        return nullptr;
    }
    return std::unique_ptr<ProfileLock>(new ProfileLock(fd));
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) close(fd_);
}
