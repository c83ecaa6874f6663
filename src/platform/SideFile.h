#pragma once
// Files the game keeps beside the profile (its lock, the sprite sizes) are as open to tampering
// as the profile itself: they are read only when they are regular files reached without a
// link and within a size cap, and written by creating a fresh file exclusively and renaming it
// over the old one, so nothing is ever written through a planted link.
#include <cstddef>
#include <string>

class SideFile {
public:
    enum class Found { Absent, Read, Refused };
    struct Reading {
        Found found = Found::Absent;
        std::string text;  // when Read
        std::string why;   // when Refused: what was wrong with it
    };
    // Never blocks (a FIFO is refused, not waited on) and never reads past maxBytes.
    static Reading Read(const std::string& path, size_t maxBytes);
    // Writes text to "<path>.new", created exclusively (a leftover or planted entry of that
    // name is removed first, never followed), then renames it over path.
    static bool Replace(const std::string& path, const std::string& text, std::string* why);
    // Opens path for locking: an existing regular file of one link, else a fresh one made
    // exclusively in place of whatever stood there (a link, a FIFO, a device). -1 with *why.
    static int OpenLockFile(const std::string& path, std::string* why);
};
