/*
 * Turns records of tab-separated fields into store files and back. Reading runs in stages:
 * size-limited load, zero-byte check, header comparison, splitting into records, then the caller's
 * accept; a failure at any stage after the file is found sends it through setAside and yields no
 * records. Writing builds the whole text in memory first and hands it over in a single replace.
 * The number parsers and cleanField serve the callers, which turn fields into values and names
 * into fields.
 */
#include "platform/store/StoreFiles.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "platform/os/SafeFile.h"

namespace store {

namespace {

// Reader and writer both build the first line here, so a change to it makes existing files fail
// the comparison and be set aside.
std::string headerOf(const std::string& kind) { return "quelvaro-store " + kind + " 1"; }

// Keeps empty fields, so positions stay fixed: "a\t\tb" gives "a", "" and "b", a trailing tab adds
// an empty last field, and an empty line gives one empty field.
Fields splitFields(const std::string& line)
{
    Fields fields;
    size_t begin = 0;
    for (;;) {
        const size_t tab = line.find('\t', begin);
        fields.push_back(line.substr(begin, tab == std::string::npos ? std::string::npos : tab - begin));
        if (tab == std::string::npos) return fields;
        begin = tab + 1;
    }
}

// Lines without their "\n" or "\r\n"; a last line without a break counts too.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find('\n', begin);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(begin, end - begin);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        // Without a final break, end is text.size(), so begin passes it and the loop stops.
        begin = end + 1;
    }
    return lines;
}

void setAside(const std::string& path, const std::string& why)
{
    std::string error;
    const std::string copy = os::moveAside(path, error);
    // An empty copy name means the move failed and the old file is still at path.
    if (copy.empty())
        logLine("Store file " + path + " cannot be read (" + why + ") and could not be moved aside (" + error +
                "); it is read as empty and will be replaced");
    else
        logLine("Store file " + path + " cannot be read (" + why + "); it is read as empty, the old file is kept as " +
                copy);
}

} // namespace

std::vector<Fields> readStoreFile(const std::string& path, const std::string& kind,
                                  const std::function<bool(const std::vector<Fields>&)>& accept)
{
    os::clearLeftoverTemporaries(path); // of writes killed in an earlier run
    std::string text, why;
    switch (os::readRegularFile(path, kMaxStoreFileBytes, text, why)) {
        case os::ReadStatus::missing: return {};
        case os::ReadStatus::unreadable: setAside(path, why); return {};
        case os::ReadStatus::ok: break;
    }
    if (text.find('\0') != std::string::npos) {
        setAside(path, "holds a zero byte");
        return {};
    }
    std::vector<std::string> lines = splitLines(text);
    // A zero-length file has no lines and is refused here, before front() is reached; a header
    // alone passes and gives no records.
    if (lines.empty() || lines.front() != headerOf(kind)) {
        setAside(path, "not a store " + kind + " file");
        return {};
    }
    std::vector<Fields> records;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (!lines[i].empty()) records.push_back(splitFields(lines[i]));
    }
    // One refused line costs the whole file. accept also runs on an empty list when only the
    // header is present, but not for a missing file.
    if (!accept(records)) {
        setAside(path, "a line of it is damaged");
        return {};
    }
    return records;
}

bool writeStoreFile(const std::string& path, const std::string& kind, const std::vector<Fields>& lines)
{
    std::string text = headerOf(kind) + "\n";
    for (const Fields& fields : lines) {
        for (size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += '\t';
            // Fields are joined unescaped, so a tab or line break inside one would split
            // differently when read back.
            text += fields[i];
        }
        text += '\n';
    }
    std::string error;
    if (os::replaceFileAtomically(path, text.data(), text.size(), error)) return true;
    logLine("Store file " + path + " not written (" + error + ")");
    return false;
}

std::string cleanField(const std::string& text)
{
    std::string clean = text;
    for (char& c : clean) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    return clean;
}

bool parseUserId(const std::string& text, uint64_t& out)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits; longer text, even with
    // leading zeros, is refused.
    if (text.empty() || text.size() > 20) return false;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
    }
    // strtoull sets errno on overflow but does not clear it, so an earlier ERANGE would otherwise
    // refuse a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value == 0) return false;
    out = value;
    return true;
}

bool parseInt32(const std::string& text, int32_t& out)
{
    // Counts characters after an optional '-': "-2147483648" has 10 and passes, "-" alone has 0
    // and fails. Ten digits always fit long long, so the range test below sees the true value.
    const size_t digits = text.size() - (text.empty() || text[0] != '-' ? 0 : 1);
    if (digits == 0 || digits > 10) return false;
    for (size_t i = text.size() - digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    const long long value = std::strtoll(text.c_str(), nullptr, 10);
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = int32_t(value);
    return true;
}

} // namespace store
