#include "platform/SideFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {
std::string Errno(int e) { return std::strerror(e); }

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// A fresh file of that name, made by us alone: whatever stood there (not a folder) goes first.
int CreateExclusive(const std::string& path, int access, std::string* why) {
    for (int attempt = 0;; ++attempt) {
        const int fd = open(path.c_str(), access | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        int e = errno;
        if (e == EEXIST && attempt == 0) {
            if (unlink(path.c_str()) == 0) continue;
            e = errno;
        }
        *why = "cannot create '" + path + "': " + Errno(e);
        return -1;
    }
}
}  // namespace

SideFile::Reading SideFile::Read(const std::string& path, size_t maxBytes) {
    Reading r;
    struct stat seen {};
    if (lstat(path.c_str(), &seen) != 0) {
        if (errno == ENOENT) return r;
    } else if (S_ISLNK(seen.st_mode) || !S_ISREG(seen.st_mode)) {
        r.found = Found::Refused;  // never opened: a device or FIFO could block or answer forever
        r.why = S_ISLNK(seen.st_mode) ? "it is a symbolic link" : "it is " + KindOf(seen.st_mode);
        return r;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return r;
        r.found = Found::Refused;
        r.why = errno == ELOOP ? "it is a symbolic link" : Errno(errno);
        return r;
    }
    struct stat st {};
    r.found = Found::Refused;
    if (fstat(fd, &st) != 0) {
        r.why = Errno(errno);
    } else if (!S_ISREG(st.st_mode)) {
        r.why = "it is " + KindOf(st.st_mode);
    } else if (size_t(st.st_size) > maxBytes) {
        r.why = "it is larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // The size can change under us: read at most one byte past the cap to notice.
        r.text.resize(maxBytes + 1);
        size_t got = 0;
        ssize_t n = 0;
        while (got < r.text.size() && (n = read(fd, r.text.data() + got, r.text.size() - got)) > 0) got += size_t(n);
        r.text.resize(got);
        if (n < 0)
            r.why = Errno(errno);
        else if (got > maxBytes)
            r.why = "it is larger than " + std::to_string(maxBytes) + " bytes";
        else
            r.found = Found::Read;
        if (r.found != Found::Read) r.text.clear();
    }
    close(fd);
    return r;
}

bool SideFile::Replace(const std::string& path, const std::string& text, std::string* why) {
    const std::string partial = path + ".new";
    const int fd = CreateExclusive(partial, O_WRONLY, why);
    if (fd < 0) return false;
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            *why = "cannot write '" + partial + "': " + Errno(n < 0 ? errno : ENOSPC);
            close(fd);
            unlink(partial.c_str());
            return false;
        }
        done += size_t(n);
    }
    if (close(fd) != 0) {
        *why = "cannot write '" + partial + "': " + Errno(errno);
        unlink(partial.c_str());
        return false;
    }
    // rename replaces the entry itself: a link standing at path is replaced, not followed.
    if (rename(partial.c_str(), path.c_str()) != 0) {
        *why = "cannot replace '" + path + "': " + Errno(errno);
        unlink(partial.c_str());
        return false;
    }
    return true;
}

int SideFile::OpenLockFile(const std::string& path, std::string* why) {
    // Looked at before it is opened, so no device or FIFO is ever opened; checked again after.
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        *why = "'" + path + "' is a folder";
        return -1;
    }
    if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        const int fd = open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 && fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1) return fd;
        if (fd >= 0) close(fd);  // linked elsewhere too: not ours to lock
    }
    return CreateExclusive(path, O_RDWR, why);
}
