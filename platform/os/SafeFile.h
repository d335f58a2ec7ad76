#pragma once
// Writing a file so that a crash or a full disk never leaves half of it, and
// moving a file the program cannot read out of the way before it is replaced.
// Shared by every layer that keeps files of its own.

#include <cstddef>
#include <string>

namespace os {

// Replaces path with the bytes, or leaves it untouched: the bytes go to
// "<path>.tmp", which is synced and renamed over the old file, and the rename is
// synced in its folder. False with a reason in error when anything fails.
bool replaceFileAtomically(const std::string& path, const char* bytes, size_t count, std::string& error);

// Renames path to the first free name of "<path>.bad", "<path>.bad1" ...
// "<path>.bad9", then "<path>.bad-<seconds since 1970>[-n]"; an existing copy
// is never overwritten. Returns the new path, or empty (with the reason in
// error) when the file could not be moved.
std::string moveAside(const std::string& path, std::string& error);

} // namespace os
