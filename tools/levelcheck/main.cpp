// levelcheck [--scores FILE] [LEVEL ...]: checks levels as the game reads
// them and prints one line per finding ("LEVEL: WHERE: MESSAGE"). A LEVEL is
// a path of a level's ".xml" (its script beside it) or a level id of the data
// folder's levels; without any, every level of the data folder. The tables
// come from the data folder (found as the game finds it), the level-score
// table from FILE when given. Exit status 1 when anything was found.

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "tools/levelcheck/LevelCheck.h"

int main(int argc, char** argv)
{
    std::vector<std::string> levels;
    std::string              scoresFile;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scores" && i + 1 < argc) scoresFile = argv[++i];
        else levels.push_back(arg);
    }
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    auto store    = std::make_unique<AssetStore>();
    theAssetStore = store.get();
    store->loadData();
    DataTable scores;
    if (!scoresFile.empty()) scores.load(scoresFile);
    const DataTable& table = scoresFile.empty() ? store->levelScoreTable() : scores;

    if (levels.empty())
        for (const std::string& file : listDirectory(dataPath() + "/levels", "xml"))
            levels.push_back(dataPath() + "/levels/" + file);
    int found = 0;
    for (const std::string& level : levels) {
        const bool        isPath = level.find('/') != std::string::npos || level.find(".xml") != std::string::npos;
        const std::string path   = isPath ? level : dataPath() + "/levels/" + level + ".xml";
        if (!fileExists(path)) {
            std::printf("%s: level: no such level file\n", level.c_str());
            ++found;
            continue;
        }
        for (const levelcheck::Finding& f : levelcheck::checkLevel(levelcheck::readLevelFile(path), table)) {
            std::printf("%s\n", levelcheck::formatFinding(f).c_str());
            ++found;
        }
    }
    std::fflush(stdout);
    theAssetStore = nullptr;
    return found > 0 ? 1 : 0;
}
