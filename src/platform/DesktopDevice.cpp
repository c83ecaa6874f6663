/*
 * Writes and reads whole files for the player's save, reporting failure through a bool and a
 * message rather than an exception. A write goes to a neighbouring ".new" file, is flushed, and
 * then takes the real name, so a failed attempt leaves the old save in place. A read checks the
 * opened file's kind and size before taking its bytes. The two save methods apply these helpers to
 * the path given at construction.
 */
#include "platform/DesktopDevice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {
std::string Why(const std::string& path, const char* what) { return "cannot " + std::string(what) + " " + path + ": " + std::strerror(errno); }

std::string Megabytes(size_t bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / (1024.0 * 1024.0));
    return text;
}
}  // namespace

bool DesktopDevice::WriteWhole(const std::string& path, const std::string& text, std::string* error) {
    const std::string partial = path + ".new";
    struct stat st {};
    // Just a regular leftover is cleared. A link or directory of that name stays, and O_EXCL then
    // makes the open fail instead of writing through it.
    if (lstat(partial.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(partial.c_str());  // an earlier attempt's
    const int fd = open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        *error = Why(partial, "create");
        return false;
    }
    size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done; an interrupted call is
    // simply repeated.
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += size_t(n);
    }
    // The flush comes before the rename, so the save's name is not moved to data the disk has yet
    // to receive.
    const bool written = done == text.size() && fsync(fd) == 0;
    *error = written ? "" : Why(partial, "write");
    close(fd);
    if (written && rename(partial.c_str(), path.c_str()) == 0) return true;
    if (written) *error = Why(path, "replace");
    unlink(partial.c_str());
    return false;
}

bool DesktopDevice::ReadCapped(const std::string& path, size_t maxBytes, std::string* text, std::string* error) {
    // O_NONBLOCK keeps the open from hanging on a pipe that has no writer; the check on the file
    // kind below then refuses it.
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        *error = errno == ENOENT ? "there is no save file at " + path : Why(path, "open");
        return false;
    }
    struct stat st {};
    bool ok = fstat(fd, &st) == 0;
    if (!ok) *error = Why(path, "read");
    if (ok && !S_ISREG(st.st_mode)) {
        ok = false;
        *error = path + " is not a file";
    }
    if (ok && size_t(st.st_size) > maxBytes) {
        ok = false;
        *error = "the file is " + Megabytes(size_t(st.st_size)) + "; a save is at most " + Megabytes(maxBytes);
    }
    std::string bytes;
    while (ok) {
        char chunk[16384];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            *error = Why(path, "read");
        }
        if (n <= 0) break;
        bytes.append(chunk, size_t(n));
        // At most one chunk beyond the cap is held before the read gives up, and *text is left
        // untouched on failure.
        if (bytes.size() > maxBytes) {  // it grew while being read
            ok = false;
            *error = "the file is larger than a save";
        }
    }
    close(fd);
    if (ok) *text = std::move(bytes);
    return ok;
}

std::string DesktopDevice::WriteSaveFile(const std::string& text, std::string* error) {
    return WriteWhole(saveFile_, text, error) ? saveFile_ : std::string();
}

void DesktopDevice::ReadSaveFile(size_t maxBytes, FileDone done) {
    std::string text, error;
    // done runs once, before this returns, with either the text or an error.
    if (!ReadCapped(saveFile_, maxBytes, &text, &error)) {
        done({}, error);
        return;
    }
    done(text, {});
}
