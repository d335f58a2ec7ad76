#pragma once
// Helpers shared by the tests: temporary folders, environment overrides, the
// repository's paths.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// The repository root and the build folder of the test build.
std::string sourceDir();
std::string binaryDir();

// A fresh temporary folder, removed with everything in it on destruction.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes a file below the folder (creating sub-folders); returns its path.
    std::string write(const std::string& name, const std::string& contents) const;

private:
    std::string path_;
};

// Sets an environment variable for the lifetime of the object (empty value with
// unset = true removes it), restoring the old value afterwards.
class ScopedEnv {
public:
    ScopedEnv(const std::string& name, const std::string& value, bool unset = false);
    ~ScopedEnv();
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::string old_;
    bool        hadOld_ = false;
};

std::string readFile(const std::string& path);

// Runs body in a child process and returns its exit code; -1 when the child
// died of a signal or had not finished after the given seconds (it is killed
// then). For code that must not hang: the test then fails instead of hanging.
int exitCodeInChild(const std::function<int()>& body, unsigned seconds);

// The names the next count temporaries this process makes beside target will
// take (os::createTemporaryBeside), so a test can plant something there first.
std::vector<std::string> nextTemporaryNames(const std::string& target, int count);
// The temporaries of writes to target that stand beside it ("<target>.tmp..."),
// full paths in name order: none once every write has ended.
std::vector<std::string> temporariesBeside(const std::string& target);

// How often what occurs in text (overlapping occurrences count).
size_t occurrences(const std::string& text, const std::string& what);

// The event paths of the sound instances started after lastId, in start order;
// lastId moves to the newest of them.
std::vector<std::string> soundsStartedSince(int64_t& lastId);

} // namespace testing_support
