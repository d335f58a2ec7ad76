#include "game/SaveChecks.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "game/level/LevelList.h"
#include "game/world/EntityKind.h"
#include "game/online/ScoreHash.h"
#include "game/player/SkillNames.h"
#include "game/world/StageInfo.h"

namespace {

bool isLevel(const std::string& id)
{
    const std::vector<std::string>& ids = levelIdsInPlayOrder();
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The arena stages of a level's file; -1 while its file cannot be read (a
// level without stages is no level the game can load).
int32_t arenaStages(const std::string& id)
{
    static std::map<std::string, int32_t> counted;
    const auto known = counted.find(id);
    if (known != counted.end()) return known->second;
    if (!fileExists(levelFilePath(id))) return -1; // (the data folder may not be set yet)
    const LevelData data = loadLevelData(levelFilePath(id));
    int32_t         arenas = 0, stages = 0;
    for (const PropertyMap& solid : data.solids) {
        if (solidKindFromName(solid.getString("type", "")) != kSolidStageZone) continue;
        ++stages;
        if (StageInfo(solid).stageType == kStageArena) ++arenas;
    }
    const int32_t result = stages > 0 ? arenas : -1;
    counted[id] = result;
    return result;
}

bool isAbility(const std::string& name)
{
    return std::any_of(std::begin(kAbilityNames), std::end(kAbilityNames),
                       [&](const char* ability) { return name == ability; });
}

} // namespace

const SaveRules& gameSaveRules()
{
    static const SaveRules rules{isLevel, arenaStages, isAbility, isPendingScoreValid};
    return rules;
}
