#pragma once
// Reading a file someone else may have put in place, writing a file so that a
// crash or a full disk never leaves half of it, and moving a file the program
// cannot read out of the way before it is replaced. Shared by every layer that
// keeps files of its own.
//
// Watch for: the user's folder may hold anything under a file's name (a named
// pipe, a device, a folder, a link to elsewhere). Reads refuse what is not a
// regular file without blocking on it; writes never follow a link.

#include <cstddef>
#include <string>

namespace os {

enum class ReadStatus {
    ok,          // bytes hold the whole file
    missing,     // nothing of that name
    unreadable,  // why says what: not a regular file, cannot be opened or read, larger than the limit
};

// The whole of the file at path when it is a regular file of at most maxBytes.
// It is opened without blocking and judged by the open descriptor, so a named
// pipe or a device under the name is refused at once instead of hanging the
// reader. bytes is empty unless the status is ok.
ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why);

// Creates path as a new empty file and returns its descriptor for writing, or
// -1 with the reason in error. Whatever stood under the name is removed first
// and the file is made exclusively, never through a link.
int createFreshFile(const std::string& path, std::string& error);

// Replaces path with the bytes, or leaves it untouched: the bytes go to
// "<path>.tmp", which is synced and renamed over the old file, and the rename is
// synced in its folder. The temporary is always a file this call made itself:
// whatever stood under its name (a stale one, a link planted to a file
// elsewhere) is removed first, and it is created exclusively, never through a
// link. False with a reason in error when anything fails.
bool replaceFileAtomically(const std::string& path, const char* bytes, size_t count, std::string& error);

// Renames path to the first free name of "<path>.bad", "<path>.bad1" ...
// "<path>.bad9", then "<path>.bad-<seconds since 1970>[-n]"; an existing copy
// is never overwritten. Returns the new path, or empty (with the reason in
// error) when the file could not be moved.
std::string moveAside(const std::string& path, std::string& error);

} // namespace os
