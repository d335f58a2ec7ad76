#include "engine/core/Files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Constants.h"
#include "engine/core/Log.h"
#include "platform/os/OsServices.h"
#include "platform/os/SafeFile.h"

namespace fs = std::filesystem;

namespace {

// Files are read whole into memory: the size is a 32-bit count, as in the data formats.
constexpr size_t kLargestReadableFile = 0x7FFFFFFF; // bytes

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
    // Only regular files, judged on the open file: a folder opens like a file
    // and has no sensible size, a named pipe would hold the read for ever.
    std::string text, why;
    switch (os::readRegularFile(path, kLargestReadableFile, text, why)) {
        case os::ReadStatus::missing: return {};
        case os::ReadStatus::unreadable: logError("File %s cannot be read (%s)", path.c_str(), why.c_str()); return {};
        case os::ReadStatus::ok: break;
    }
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

std::string levelFilePath(const std::string& levelId) { return theDataPath + "/levels/" + levelId + ".xml"; }
