/*
 * Keeps the list of named targets and turns input bytes into files for parsers that take a path.
 * The list and the scratch folder are each created by the first call that needs them.
 */
#include "tests/fuzz/FuzzTarget.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace fuzzing {
namespace {

std::vector<Target>& registry()
{
    // Local to the function so that it exists before the first push_back: registrations run from
    // static initialisers in other source files, in no fixed order.
    static std::vector<Target> all;
    return all;
}

struct Scratch {
    Scratch()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch()
    {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

} // namespace

bool registerTarget(const char* name, Entry entry)
{
    registry().push_back({name, entry});
    return true;
}

const std::vector<Target>& targets() { return registry(); }

std::string scratchFolder()
{
    static Scratch scratch;
    if (scratch.path.empty()) std::abort(); // no temporary folder: nothing to fuzz with
    return scratch.path;
}

std::string writeScratchFile(const std::string& name, const uint8_t* data, size_t size)
{
    const std::filesystem::path path = std::filesystem::path(scratchFolder()) / name;
    std::error_code ignored;
    // The name may hold folders of its own; if they cannot be made, the fopen below fails and
    // aborts.
    std::filesystem::create_directories(path.parent_path(), ignored);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    // An empty input can come with null data, so it skips fwrite and leaves an empty file.
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);
    return path.string();
}

} // namespace fuzzing
