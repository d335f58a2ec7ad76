#pragma once
// The store's files: text, one record a line, fields split by tabs, under a
// first line that names the kind of file ("quelvaro-store <kind> 1"). Reading
// is strict: a file that is too large, has another first line or a line its
// reader refuses is logged, moved aside and read as empty, so the next write
// replaces it while the old bytes stay for whoever wants them back.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace store {

using Fields = std::vector<std::string>;

inline constexpr size_t kMaxStoreFileBytes = 4u << 20; // far beyond any real leaderboard

// Defined with the store: one line through the log sink.
void logLine(const std::string& line);

// The data lines of the file (header left out); empty when it is missing.
// accept sees every data line at once and says whether the file is usable.
std::vector<Fields> readStoreFile(const std::string& path, const std::string& kind,
                                  const std::function<bool(const std::vector<Fields>&)>& accept);
// Writes header and lines through a temporary file and a rename; false with a
// log line when that fails (the old file then stays).
bool writeStoreFile(const std::string& path, const std::string& kind, const std::vector<Fields>& lines);

// A display name as one field: tabs, line breaks and other control bytes
// become spaces.
std::string cleanField(const std::string& text);
// Strict decimal numbers: digits only (a leading '-' for the signed one), in range.
bool parseUserId(const std::string& text, uint64_t& out); // non-zero
bool parseInt32(const std::string& text, int32_t& out);

} // namespace store
