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

// Creates a new empty file beside the target, named "<target>.tmp-<process>-<n>"
// with the first n that is free, and returns its descriptor for writing, or -1
// with the reason in error. The file is made exclusively, never through a link,
// and nothing that stands under any name is removed: each caller gets a file
// of its own, whoever else writes beside it. madePath is the file made.
int createTemporaryBeside(const std::string& target, std::string& madePath, std::string& error);

// Replaces path with the bytes, or leaves it untouched: the bytes go to a
// temporary of this call's own (createTemporaryBeside), which is synced and
// renamed over the old file, and the rename is synced in its folder. Two
// processes replacing one file at once never meet: the later rename wins with
// a whole file. A failed call removes only the temporary it made. False with
// a reason in error when anything fails.
bool replaceFileAtomically(const std::string& path, const char* bytes, size_t count, std::string& error);

// Removes the temporaries of path that a writer killed mid-write left behind:
// regular files of the user's own (never a link) named exactly "<path>.tmp"
// (what writes made before) or "<path>.tmp-<process>-<n>", not changed for
// kLeftoverSeconds. A temporary of a write that runs now (in this process or
// another copy of it) is far younger: a write changes it with every chunk
// and only syncs and renames it after the last. Should a sync stall past the
// limit, that write's rename fails and it reports so; the old file stands.
// Returns how many went.
inline constexpr int kLeftoverSeconds = 600; // a write takes milliseconds; this is a run ago
int clearLeftoverTemporaries(const std::string& path);

// Renames path to the first free name of "<path>.bad", "<path>.bad1" ...
// "<path>.bad9", then "<path>.bad-<seconds since 1970>[-n]"; an existing copy
// is never overwritten. Returns the new path, or empty (with the reason in
// error) when the file could not be moved.
std::string moveAside(const std::string& path, std::string& error);

} // namespace os
