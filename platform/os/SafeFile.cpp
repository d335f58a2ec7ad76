#include "platform/os/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool replaceFileAtomically(const std::string& path, const char* bytes, size_t count, std::string& error)
{
    const std::string temporary = path + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot create " + temporary + ": " + std::strerror(errno);
        return false;
    }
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
