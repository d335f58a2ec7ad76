#include "engine/core/Files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "platform/os/OsServices.h"

namespace fs = std::filesystem;

namespace {

// Files are read whole into memory: the size is a 32-bit count, as in the data formats.
constexpr long kLargestReadableFile = 0x7FFFFFFF; // bytes

std::string theRootPath;
std::string theDataPath;

} // namespace

void setDataFolders(const std::string& root)
{
    theRootPath = root;
    theDataPath = root + "/data";
}

void findDataFolders()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    setDataFolders(ec ? std::string(".") : cwd.string());
    if (fileExists(theDataPath + "/enemy.dat")) return;
    setDataFolders(executableDirectory());
}

const std::string& rootPath() { return theRootPath; }
const std::string& dataPath() { return theDataPath; }

std::string executableDirectory()
{
    const std::string exe = os::executablePath();
    if (exe.empty()) return ".";
    return fs::path(exe).parent_path().string();
}

std::string documentsPath(const std::string& folder, const std::string& fileName)
{
    std::string base = os::userDataFolder();
    if (base.empty()) base = ".";
    const std::string dir = base + "/" + folder;
    os::createFolders(dir);
    return dir + "/" + fileName;
}

std::string gameDocumentsPath(const std::string& fileName) { return documentsPath(gameTitle, fileName); }

bool fileExists(const std::string& path)
{
    std::error_code ec;
    return fs::exists(path, ec);
}

bool isDirectory(const std::string& path)
{
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::vector<std::string> listDirectory(const std::string& folder, const std::string& extension)
{
    std::vector<std::string> names;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) return names;
    const std::string suffix = extension.empty() ? std::string() : "." + extension;
    // increment(ec), not ++: an entry that cannot be read must not throw.
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (!suffix.empty() &&
            (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0))
            continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFileToString(const std::string& path)
{
    // Only regular files: fopen succeeds on a folder, whose "size" at the end
    // seek is a huge number that no buffer can hold.
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return {};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return {};
    std::string text;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        const long size = std::ftell(file);
        if (size > kLargestReadableFile) {
            logError("File %s is too large to read (%ld bytes)", path.c_str(), size);
        } else if (size > 0 && std::fseek(file, 0, SEEK_SET) == 0) {
            text.resize(static_cast<size_t>(size));
            if (std::fread(text.data(), 1, text.size(), file) != text.size()) text.clear();
        }
    }
    std::fclose(file);
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

std::string levelFilePath(const std::string& levelId) { return theDataPath + "/levels/" + levelId + ".xml"; }
