#pragma once
// The level checker: what in a level would break the game, soft-lock a run
// or be cut or ignored by the game. It judges a level as the game reads it:
// the level is parsed by the game's loader (which lists what it left out) and
// built into a GameWorld (not started) while every typed property read is
// logged, so the type each key is read as comes from the game's own readers;
// its kinds come from the kind tables, the tips it can complete from
// kCompletableTips, the caps from the wave and solid limits, enemy sizes from
// the enemy table (loadEnemyParams) and the thresholds from the level-score
// table, so theAssetStore must hold the tables (AssetStore::loadData) before a
// check. Whether the level can be finished, from its start and from each
// retry, is reasoned out over the stages' geometry and the script's waits
// (Finishable.h). Each finding names what to change.
//
// Used by tools/levelcheck and by the tests over data/levels and the fixtures
// of tests/levelcheck.

#include <string>
#include <vector>

class DataTable;
struct LevelData;

namespace levelcheck {

struct Finding {
    std::string level;   // the level id
    std::string where;   // "level", "solid NAME", "entity NAME", "brush NAME", "enemy set NAME member N",
                         // "script line N", "level file line N", "level_score.dat"
    std::string message;
};

// Every finding for the level, with the given level-score table.
std::vector<Finding> checkLevel(const LevelData& level, const DataTable& scores);
// The same with the store's level-score table.
std::vector<Finding> checkLevel(const LevelData& level);
// A level by path of its ".xml" (the ".txt" beside it is its script), read
// with the game's parser.
LevelData            readLevelFile(const std::string& xmlPath);
// "LEVEL: WHERE: MESSAGE".
std::string          formatFinding(const Finding& finding);

} // namespace levelcheck
