/*
 * Formats, cuts, splits and converts text. formatScratchV does the printf-style work for
 * formatScratch and writes the one buffer both return, so a second call replaces the text of the
 * first. An overlong text is shortened through withoutPartialTail, which keeps a UTF-8 character
 * from being split. The other functions hold no state and return new values.
 */
#include "engine/core/TextUtil.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace {

char theFormatScratch[kFormatScratchSize];

// Bytes of the UTF-8 character that starts with this lead byte (1 for a
// stray byte, so broken text is cut like plain bytes).
size_t sequenceLength(unsigned char lead)
{
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}

// The length of text without a UTF-8 character cut off at its end.
size_t withoutPartialTail(const char* text, size_t length)
{
    constexpr size_t kLongestSequence = 4; // bytes of one UTF-8 character
    size_t lead = length;
    for (size_t back = 1; back <= kLongestSequence && lead > 0; ++back) {
        const unsigned char ch = static_cast<unsigned char>(text[--lead]);
        if ((ch & 0xC0) == 0x80) continue; // continuation byte: keep looking for the lead
        // A lead found back bytes from the end has back bytes present. For "a" followed by 0xE2
        // 0x82, the lead is 2 back but needs 3, so the length falls from 3 to 1.
        return back < sequenceLength(ch) ? lead : length;
    }
    // No lead within four bytes, or no text at all: nothing to trim.
    return length;
}

} // namespace

const char* formatScratchV(const char* format, va_list args)
{
    // Format into a local copy first: arguments may point into the scratch.
    char local[kFormatScratchSize];
    // needed leaves out the terminating zero, so 511 bytes fit and 512 are cut.
    const int needed = std::vsnprintf(local, sizeof(local), format ? format : "", args);
    size_t length = 0;
    if (needed < 0) {
        // Logged once per run; the text then comes out empty, since length stays 0.
        static bool reportedError = false;
        if (!reportedError) logError("formatScratch: cannot format \"%s\"", format ? format : "");
        reportedError = true;
    } else if (static_cast<size_t>(needed) >= sizeof(local)) {
        static bool reportedCut = false;
        if (!reportedCut) logError("formatScratch: text of %d bytes cut to fit %d (format \"%s\")", needed,
                                   kFormatScratchSize - 1, format);
        reportedCut = true;
        length = withoutPartialTail(local, sizeof(local) - 1);
    } else {
        length = static_cast<size_t>(needed);
    }
    std::memcpy(theFormatScratch, local, length);
    theFormatScratch[length] = '\0';
    return theFormatScratch;
}

const char* formatScratch(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const char* text = formatScratchV(format, args);
    va_end(args);
    return text;
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

std::string substrFrom(const std::string& text, size_t position)
{
    // Also keeps substr from throwing, which it does for a position past the end.
    if (position >= text.size()) return {};
    return text.substr(position);
}

std::string toLowerAscii(const std::string& text)
{
    std::string out = text;
    for (char& ch : out) {
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    }
    return out;
}

std::vector<std::string> splitString(const std::string& text, const std::string& delimiters)
{
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    size_t start = 0;
    size_t found = text.find_first_of(delimiters);
    while (found != std::string::npos) {
        pieces.push_back(text.substr(start, found - start));
        start = found + 1;
        found = text.find_first_of(delimiters, start);
    }
    // After a closing delimiter start equals the size, so no empty piece is added. When the text
    // holds no delimiter, this adds the whole text.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

std::string fileNameOf(const std::string& path, bool stripExtension)
{
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (stripExtension) {
        // The folder part is gone by now, so a dot in a folder name cannot match. "a.tar.gz"
        // becomes "a.tar" and ".cfg" becomes empty.
        const size_t dot = name.find_last_of('.');
        if (dot != std::string::npos) name.resize(dot);
    }
    return name;
}

int32_t toInt(const std::string& text)
{
    // atoi's reading, without its undefined behaviour on overflow.
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    // strtoll itself stops at the 64-bit limits, so the range test holds for longer numbers too:
    // "3000000000" gives 2147483647.
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int64_t toInt64(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

std::string intToString(int32_t value) { return std::to_string(value); }

std::string int64ToString(int64_t value) { return std::to_string(static_cast<long long>(value)); }

std::string formatTimeMs(int64_t milliseconds)
{
    const long long ms = milliseconds < 0 ? 0 : static_cast<long long>(milliseconds);
    const long long minutes = ms / 60000;
    const long long seconds = (ms % 60000) / 1000;
    // 83456 ms gives 1 minute, 23 seconds and 456 / 10 = 45, so "01:23.45". Rounding down keeps
    // 59999 at "00:59.99".
    const long long hundredths = (ms % 60000) % 1000 / 10;
    char text[64];
    std::snprintf(text, sizeof(text), "%02lld:%02lld.%02lld", minutes, seconds, hundredths);
    return text;
}
