#include "platform/os/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

int createFreshFile(const std::string& path, std::string& error)
{
    // Whatever stands under the name goes first (a file a killed writer left, a
    // link or a named pipe someone put there); O_EXCL then refuses anything that
    // appears meanwhile, links included, so the bytes land in a file of our own.
    // When it cannot be removed, the open below says why.
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) error = "cannot create " + path + ": " + std::strerror(errno);
    return fd;
}

bool replaceFileAtomically(const std::string& path, const char* bytes, size_t count, std::string& error)
{
    const std::string temporary = path + ".tmp";
    const int fd = createFreshFile(temporary, error);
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
        ::unlink(temporary.c_str());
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
