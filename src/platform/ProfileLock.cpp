/*
 * Locks a profile by taking two non-blocking flock locks, first on the profile file and then on
 * the file beside it. Take opens or creates the profile, locks it, then opens and locks the side
 * file, and builds the object only when both locks are held. A failure at any step closes what was
 * opened so far, puts the cause in *error and returns null. From then on the object owns both
 * descriptors.
 */
#include "platform/ProfileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "platform/SideFile.h"

namespace {
// A bare file name has an empty parent path, so "a.db" gives "." and the current folder is the one
// tested and named.
std::string FolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string CannotWrite(const std::string& profile) {
    return "the folder '" + FolderOf(profile) + "' cannot be written: the game keeps its profile and its lock there";
}

// The profile file, opened without following a link; made empty when absent (SQLite takes an
// empty file as a new database). Read-only is enough to lock, so a read-only profile still plays.
int OpenProfileFile(const std::string& profile, std::string* error) {
    struct stat st {};
    if (lstat(profile.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            *error = "the profile '" + profile + "' is a symbolic link; give the path of the file itself";
            return -1;
        }
        if (!S_ISREG(st.st_mode)) {
            *error = "the profile '" + profile + "' is not a regular file";
            return -1;
        }
        // The path may change after lstat, so the checks are repeated on the open itself:
        // O_NOFOLLOW refuses a link, O_NONBLOCK keeps a FIFO from hanging the call, and fstat
        // looks at the file actually opened.
        const int fd = open(profile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
        // Saved first because close may overwrite errno.
        const int why = errno;
        if (fd >= 0) close(fd);
        *error = "cannot open the profile '" + profile + "': " + std::strerror(why);
        return -1;
    }
    if (errno != ENOENT) {
        *error = "cannot open the profile '" + profile + "': " + std::strerror(errno);
        return -1;
    }
    const int fd = open(profile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd >= 0) return fd;
    // Two games starting together can both find no file; O_EXCL lets one create it, and the other
    // comes here and opens that same file, leaving the lock to decide.
    if (errno == EEXIST) return OpenProfileFile(profile, error);  // made meanwhile: look again
    *error = errno == EACCES || errno == EROFS || errno == EPERM
                 ? CannotWrite(profile)
                 : "cannot create the profile '" + profile + "': " + std::strerror(errno);
    return -1;
}

// flock, not fcntl: SQLite's own fcntl locks on the database stay independent of this one.
bool Lock(int fd, const std::string& profile, std::string* error) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const int why = errno;
    *error = why == EWOULDBLOCK ? "the profile '" + profile + "' is already in use by another running game"
                                : "cannot lock the profile '" + profile + "': " + std::strerror(why);
    return false;
}
}  // namespace

std::unique_ptr<ProfileLock> ProfileLock::Take(const std::string& profile, std::string* error) {
    const int file = OpenProfileFile(profile, error);
    if (file < 0) return nullptr;
    if (!Lock(file, profile, error)) {
        close(file);
        return nullptr;
    }
    std::string why;
    const int side = SideFile::OpenLockFile(profile + ".lock", &why);
    if (side < 0) {
        close(file);
        *error = access(FolderOf(profile).c_str(), W_OK) != 0 ? CannotWrite(profile) : why;
        return nullptr;
    }
    if (!Lock(side, profile, error)) {
        close(side);
        close(file);
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<ProfileLock>(new ProfileLock(file, side));
}

// Closing the descriptors releases the locks; both files stay on disk.
ProfileLock::~ProfileLock() {
    if (side_ >= 0) close(side_);
    if (file_ >= 0) close(file_);
}
