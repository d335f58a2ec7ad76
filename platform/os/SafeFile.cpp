#include "platform/os/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <stdio.h> // renameat2
#include <cstring>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace os {

namespace {

constexpr int kNumberedCopies = 10; // ".bad", then ".bad1" to ".bad9"
constexpr int kTimedCopies = 1000;  // ".bad-<time>", then "-1" onwards within one second
constexpr int kTemporaryAttempts = 1000; // names tried beside a target before giving up
constexpr const char* kTemporaryInfix = ".tmp-"; // "<target>.tmp-<process>-<n>"

bool writeAll(int fd, const char* bytes, size_t count)
{
    while (count > 0) {
        const ssize_t written = ::write(fd, bytes, count);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes += written;
        count -= size_t(written);
    }
    return true;
}

const char* kindOfEntry(mode_t mode)
{
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "something other than a file";
}

// 0, or the errno of the failure (EEXIST when target is taken).
int renameWithoutReplacing(const std::string& path, const std::string& target)
{
    if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: look first, then rename.
    struct stat info;
    if (::lstat(target.c_str(), &info) == 0) return EEXIST;
    return std::rename(path.c_str(), target.c_str()) == 0 ? 0 : errno;
}

} // namespace

ReadStatus readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes, std::string& why)
{
    bytes.clear();
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return ReadStatus::missing;
        why = std::string("cannot be opened: ") + std::strerror(errno);
        return ReadStatus::unreadable;
    }
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        why = std::string("cannot be examined: ") + std::strerror(errno);
        ::close(fd);
        return ReadStatus::unreadable;
    }
    if (!S_ISREG(info.st_mode)) {
        why = std::string("it is ") + kindOfEntry(info.st_mode) + ", not a file";
        ::close(fd);
        return ReadStatus::unreadable;
    }
    const std::string tooLarge = "larger than " + std::to_string(maxBytes) + " bytes";
    if (uint64_t(info.st_size) > uint64_t(maxBytes)) {
        why = tooLarge;
        ::close(fd);
        return ReadStatus::unreadable;
    }
    // The size is only a hint: the file may grow while it is read, so read to
    // its end, one byte beyond the limit at most.
    std::string text(size_t(info.st_size) + 1, '\0');
    size_t      count = 0;
    for (;;) {
        if (count == text.size()) {
            if (text.size() > maxBytes) break;
            text.resize(text.size() > maxBytes / 2 ? maxBytes + 1 : text.size() * 2);
        }
        const ssize_t got = ::read(fd, &text[count], text.size() - count);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            why = std::string("read error: ") + std::strerror(errno);
            ::close(fd);
            return ReadStatus::unreadable;
        }
        if (got == 0) break;
        count += size_t(got);
    }
    ::close(fd);
    if (count > maxBytes) {
        why = tooLarge;
        return ReadStatus::unreadable;
    }
    text.resize(count);
    bytes = std::move(text);
    return ReadStatus::ok;
}

int createTemporaryBeside(const std::string& target, std::string& madePath, std::string& error)
{
    // The process id keeps two copies of the game apart at once; the count
    // keeps this process's own writes apart, and steps past a name that is
    // taken (a leftover of an earlier process with this id, or something
    // planted there), which is never removed here: it may be another writer's.
    static std::atomic<unsigned> sequence{0};
    const std::string prefix = target + kTemporaryInfix + std::to_string(long(::getpid())) + "-";
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        const std::string candidate = prefix + std::to_string(sequence++);
        // O_EXCL with O_NOFOLLOW: a link under the name is refused, not followed.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            madePath = candidate;
            return fd;
        }
        if (errno != EEXIST) {
            error = "cannot create " + candidate + ": " + std::strerror(errno);
            return -1;
        }
    }
    error = "no free temporary name beside " + target;
    return -1;
}

bool replaceFileAtomically(const std::string& path, const char* bytes, size_t count, std::string& error)
{
    std::string temporary;
    const int   fd = createTemporaryBeside(path, temporary, error);
    if (fd < 0) return false;
    bool ok = writeAll(fd, bytes, count);
    if (!ok) error = "cannot write " + temporary + ": " + std::strerror(errno);
    if (ok && ::fsync(fd) != 0) {
        error = "cannot sync " + temporary + ": " + std::strerror(errno);
        ok = false;
    }
    if (::close(fd) != 0 && ok) {
        error = "cannot close " + temporary + ": " + std::strerror(errno);
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
        ok = false;
    }
    if (!ok) {
        ::unlink(temporary.c_str()); // ours: made above, under a name no one else takes
        return false;
    }
    // The rename itself lives in the folder: sync it too so it survives a power cut.
    const std::string folder = fs::path(path).parent_path().string();
    const int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

namespace {

// "<digits>-<digits>", the process and count of createTemporaryBeside's names.
bool isProcessAndCount(const std::string& text)
{
    const size_t dash = text.find('-');
    const auto   digits = [](const std::string& part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string::npos;
    };
    return dash != std::string::npos && digits(text.substr(0, dash)) && digits(text.substr(dash + 1));
}

} // namespace

int clearLeftoverTemporaries(const std::string& path)
{
    const fs::path    target(path);
    const std::string folder = target.parent_path().empty() ? "." : target.parent_path().string();
    const std::string name = target.filename().string();
    const std::string oldName = name + ".tmp"; // the one name every write used before
    const std::string prefix = name + kTemporaryInfix;
    const time_t      now = std::time(nullptr);
    int               removed = 0;
    std::error_code   ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return 0;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string entry = it->path().filename().string();
        // Only names a write of the game makes: anything else is the user's.
        const bool ours = entry == oldName || (entry.compare(0, prefix.size(), prefix) == 0 &&
                                               isProcessAndCount(entry.substr(prefix.size())));
        if (!ours) continue;
        // lstat: a link planted under such a name is not the game's and stays.
        struct stat info;
        const std::string full = it->path().string();
        if (::lstat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
        if (now - info.st_mtime < kLeftoverSeconds) continue;
        if (::unlink(full.c_str()) == 0) ++removed;
    }
    return removed;
}

std::string moveAside(const std::string& path, std::string& error)
{
    const std::string timed = path + ".bad-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    for (int n = 0; n < kNumberedCopies + kTimedCopies; ++n) {
        std::string target;
        if (n < kNumberedCopies)
            target = path + ".bad" + (n == 0 ? std::string() : std::to_string(n));
        else
            target = timed + (n == kNumberedCopies ? std::string() : "-" + std::to_string(n - kNumberedCopies));
        const int result = renameWithoutReplacing(path, target);
        if (result == 0) return target;
        if (result != EEXIST) {
            error = "cannot rename " + path + " to " + target + ": " + std::strerror(result);
            return {};
        }
    }
    error = "no free name beside " + path;
    return {};
}

} // namespace os
