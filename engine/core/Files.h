#pragma once
// Folders and whole-file reads. The root folder is the working folder when its
// data folder holds "enemy.dat", else the executable's folder; every asset path
// is built on the data path (root + "/data").

#include <string>
#include <vector>

// Data sub-folders, appended to the data path by the asset store.
inline constexpr const char* folderAudio = "/audio";
inline constexpr const char* folderFont = "/font";
inline constexpr const char* folderGfx = "/gfx";
inline constexpr const char* folderBackground = "/gfx/background";
inline constexpr const char* folderCutscene = "/gfx/cutscene";
inline constexpr const char* folderGrading = "/gfx/grading";
inline constexpr const char* folderHud = "/gfx/hud";
inline constexpr const char* folderPalette = "/gfx/palette";
inline constexpr const char* folderSpine = "/gfx/spine";
inline constexpr const char* folderShaders = "/shaders";

void findDataFolders();
const std::string& rootPath();
const std::string& dataPath();
// For tests and tools: point the data folder somewhere else.
void setDataFolders(const std::string& root);

std::string executableDirectory();
// The per-user folder standing in for the Documents folder + folder (created
// with its parents when missing) + fileName.
std::string documentsPath(const std::string& folder, const std::string& fileName);
// documentsPath in the game's own "Quelvaro" folder.
std::string gameDocumentsPath(const std::string& fileName);

bool fileExists(const std::string& path);
bool isDirectory(const std::string& path);
// Entry names (not paths) of a folder, sorted byte-wise; with an extension only
// the names ending in "." + extension. Never "." or "..".
std::vector<std::string> listDirectory(const std::string& folder, const std::string& extension);
// The whole file up to its first zero byte; "" when it is missing, and "" with
// a log line when it is not a regular file (a folder, a named pipe), is larger
// than 2 GiB or cannot be read.
std::string readFileToString(const std::string& path);
std::string levelFilePath(const std::string& levelId);
