#pragma once
// Text helpers on UTF-8 std::string. They work on bytes: only ASCII letters and
// separators are treated specially, so multi-byte characters pass through.
//
// formatScratch writes into the one process-wide 512-byte scratch buffer that
// every part shares for printf-style texts used at once (drawn or copied into a
// string). The result is valid until the next call: copy it before formatting
// again. Longer texts are cut at the last whole UTF-8 character that fits.

#include <cstdarg>
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int32_t kFormatScratchSize = 512; // bytes, terminating zero included

// Formats into the shared scratch buffer and returns it. Arguments may point
// into the scratch buffer themselves.
const char* formatScratch(const char* format, ...) __attribute__((format(printf, 1, 2)));
const char* formatScratchV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

bool        startsWith(const std::string& text, const std::string& prefix);
// The part from position on; "" when position is at or past the end.
std::string substrFrom(const std::string& text, size_t position);
// 'A' to 'Z' become 'a' to 'z'; every other byte is kept.
std::string toLowerAscii(const std::string& text);
// Splits at any byte of delimiters. Empty pieces between delimiters count; a
// piece after the last delimiter only when it is not empty: "a,,b," gives
// a, "", b and ",a" gives "", a. An empty text gives nothing.
std::vector<std::string> splitString(const std::string& text, const std::string& delimiters);
// The part after the last '/' or '\'; with stripExtension also cut before its
// last '.'.
std::string fileNameOf(const std::string& path, bool stripExtension);

// Decimal like atoi: leading blanks, optional sign, digits up to the first
// other character; 0 without digits. Out-of-range values saturate.
int32_t     toInt(const std::string& text);
int64_t     toInt64(const std::string& text);
std::string intToString(int32_t value);
std::string int64ToString(int64_t value);
// Race-clock "mm:ss.hh" of a time in milliseconds; minutes do not wrap into
// hours. Negative times read as 0.
std::string formatTimeMs(int64_t milliseconds);
