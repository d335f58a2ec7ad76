/*
 * Helpers shared by the tests: temporary folders, environment changes, file reading, code run in a
 * child process, and small queries over temporaries, text and sounds. TempDir and ScopedEnv undo
 * in their destructors what their constructors did, so a test that leaves early still restores its
 * surroundings. The free functions keep no state of their own between calls.
 */
#include "tests/support/TestSupport.h"

#include "engine/audio/Audio.h"
#include "platform/os/SafeFile.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testing_support {

std::string sourceDir() { return QV_SOURCE_DIR; }
std::string binaryDir() { return QV_BINARY_DIR; }

TempDir::TempDir()
{
    std::string pattern = (fs::temp_directory_path() / "qvtest-XXXXXX").string();
    // mkdtemp writes the letters it chose over the XXXXXX in place, so pattern then holds the real
    // folder name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

std::string TempDir::write(const std::string& name, const std::string& contents) const
{
    const fs::path target = fs::path(path_) / name;
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << contents;
    return target.string();
}

ScopedEnv::ScopedEnv(const std::string& name, const std::string& value, bool unset) : name_(name)
{
    // The old value is copied before the change, which may invalidate getenv's pointer. hadOld_
    // tells a variable that was empty from one that was not set.
    if (const char* old = std::getenv(name.c_str())) {
        hadOld_ = true;
        old_ = old;
    }
    if (unset) unsetenv(name.c_str());
    else setenv(name.c_str(), value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (hadOld_) setenv(name_.c_str(), old_.c_str(), 1);
    else unsetenv(name_.c_str());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

int exitCodeInChild(const std::function<int()>& body, unsigned seconds)
{
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        alarm(seconds); // its default action ends the child
        // _exit skips the exit handlers and the flushing of output buffers copied from the parent,
        // which would otherwise run or print twice.
        _exit(body());
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child) return -1;
    // A child ended by a signal, the alarm included, gives -1. A body that returns -1 is told
    // apart, as its exit status reads 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> nextTemporaryNames(const std::string& target, int count)
{
    // One temporary made and removed shows the name and number this process is at.
    std::string made, error;
    const int   fd = os::createTemporaryBeside(target, made, error);
    if (fd < 0) throw std::runtime_error(error);
    ::close(fd);
    ::unlink(made.c_str());
    const size_t             dash = made.rfind('-');
    const unsigned long      last = std::stoul(made.substr(dash + 1));
    std::vector<std::string> names;
    // If the name made ends in -7, a count of 2 gives the names ending in -8 and -9.
    for (int k = 1; k <= count; ++k) names.push_back(made.substr(0, dash + 1) + std::to_string(last + unsigned(k)));
    return names;
}

std::vector<std::string> temporariesBeside(const std::string& target)
{
    const std::filesystem::path path(target);
    const std::string           prefix = path.filename().string() + ".tmp";
    std::vector<std::string>    found;
    std::error_code             ec;
    // A folder that cannot be opened gives an empty list.
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path(), ec))
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
}

size_t occurrences(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character further on, so overlaps count: "aa" is found 3 times in
    // "aaaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

std::vector<std::string> soundsStartedSince(int64_t& lastId)
{
    std::vector<std::string> paths;
    for (const SoundInstance& instance : Audio::instances()) {
        if (instance.id > lastId) {
            paths.push_back(instance.eventPath);
            // Raising lastId here makes the next call return only later sounds. It relies on ids
            // rising through the list, since a lower id behind a higher one is passed over.
            lastId = instance.id;
        }
    }
    return paths;
}

} // namespace testing_support
