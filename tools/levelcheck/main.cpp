// levelcheck [--scores FILE] [--play] [LEVEL ...]: checks levels as the game
// reads them and prints one line per finding ("LEVEL: WHERE: MESSAGE"). A
// LEVEL is a path of a level's ".xml" (its script beside it) or a level id of
// the data folder's levels; without any, every level of the data folder. The
// tables come from the data folder (found as the game finds it), the
// level-score table from FILE when given. The data folder is loaded whole as
// the game loads it, and each level's art as its loading view loads it: the
// checks build the level's world, whose entities ask for their rigs and
// regions (the rigs' bones place some attack boxes and shot origins). With
// --play the autopilot also plays each level from its start and from every
// retry spawn (LevelPlay.h). Exit status 1 when anything was found.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/Files.h"
#include "engine/render/SpriteBatch.h"
#include "engine/text/FontStash.h"
#include "game/level/LevelData.h"
#include "game/screens/LoadingView.h"
#include "tools/levelcheck/LevelCheck.h"
#include "tools/levelcheck/LevelPlay.h"

namespace {

constexpr int kBatchSprites = 8000; // the batch a whole load needs for its patches

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> levels;
    std::string              scoresFile;
    bool                     play = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--scores" && i + 1 < argc) scoresFile = argv[++i];
        else if (arg == "--play") play = true;
        else levels.push_back(arg);
    }
    findDataFolders();
    if (!fileExists(dataPath() + "/enemy.dat")) setDataFolders(QV_SOURCE_DIR);
    // The atlases of a whole load register their patches in a batch that is never drawn.
    auto batch    = std::make_unique<SpriteBatch>(kBatchSprites);
    auto store    = std::make_unique<AssetStore>(batch.get());
    theAssetStore = store.get();
    store->loadAll();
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
        const LevelData          data     = levelcheck::readLevelFile(path);
        // The level's art in, the other worlds' out, as its loading view does
        // in the game (brush atlases of two worlds share a texture page).
        const std::vector<std::string> load = levelAtlases(data);
        std::vector<std::string>       unload;
        for (const std::string& atlas : onDemandAtlases())
            if (std::find(load.begin(), load.end(), atlas) == load.end()) unload.push_back(atlas);
        store->unloadAtlases(unload);
        store->loadAtlases(load);
        std::vector<levelcheck::Finding> findings = levelcheck::checkLevel(data, table);
        if (play)
            for (levelcheck::Finding& f : levelcheck::playLevel(data)) findings.push_back(std::move(f));
        for (const levelcheck::Finding& f : findings) {
            std::printf("%s\n", levelcheck::formatFinding(f).c_str());
            ++found;
        }
        std::fflush(stdout);
    }
    std::fflush(stdout);
    theAssetStore = nullptr;
    store.reset();
    shutdownFontStashes(); // they were made with the batch
    batch.reset();
    return found > 0 ? 1 : 0;
}
