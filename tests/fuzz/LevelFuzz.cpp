// A level file with its script, as a level start reads them: parsed, built
// into a world by the game's own loading view and game view, and played a few
// hundred steps with scripted input, drawn every tenth step. The input is the
// level id, a line break, the level's XML, a zero byte and the script.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "game/screens/LoadingView.h"
#include "game/world/LevelData.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr size_t kLongestId = 64;    // bytes; a level id is a short name
constexpr int    kPlaySteps = 300;   // five seconds of play

// Issue 35's region fault, mended in the asset store under that issue: a
// lookup of a region whose on-demand atlas shares its texture page with one
// of the level's own (another world's brush or prop set) unloads the level's
// atlas, and the brushes and props built before keep freed regions
// (Brush::loadTexture, AssetStore::region). Until that mend lands, such names
// are emptied here, so the rest of the level keeps being fuzzed.
void withoutOtherWorldsRegions(LevelData& level)
{
    const std::vector<std::string> own = levelAtlases(level);
    const std::vector<std::string> onDemand = onDemandAtlases();
    const AssetStore&              store = fuzzing::gameAssets();
    const auto                     clean = [&](PropertyMap& map) {
        for (const auto& [name, value] : std::map<std::string, PropertyValue>(map.values())) {
            if (value.type != PropertyType::String || !store.hasRegion(value.text)) continue;
            const int32_t atlas = store.regionEntry(value.text).atlasIndex;
            if (atlas < 0 || size_t(atlas) >= store.atlases().size()) continue;
            const std::string& atlasName = store.atlases()[size_t(atlas)].name;
            const auto         has = [&atlasName](const std::vector<std::string>& list) {
                return std::find(list.begin(), list.end(), atlasName) != list.end();
            };
            if (has(onDemand) && !has(own)) map.setString(name, "");
        }
    };
    for (auto* list : {&level.entities, &level.solids, &level.brushes}) {
        for (PropertyMap& map : *list) clean(map);
    }
    for (auto& [set, members] : level.enemySets) {
        for (PropertyMap& map : members) clean(map);
    }
    clean(level.properties);
}

int fuzzLevel(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t      idEnd = input.find('\n');
    if (idEnd == std::string::npos || idEnd > kLongestId) return 0;
    const size_t      xmlEnd = input.find('\0', idEnd + 1);
    const std::string xml = input.substr(idEnd + 1, xmlEnd == std::string::npos ? std::string::npos : xmlEnd - idEnd - 1);
    const std::string script = xmlEnd == std::string::npos ? std::string() : input.substr(xmlEnd + 1);

    const uint32_t     seed = fuzzing::seedOf(data, size);
    fuzzing::FuzzGame  game(seed);
    LevelData          level = parseLevelData(input.substr(0, idEnd), xml, script);
    withoutOtherWorldsRegions(level);
    game.playLevel(level, seed, kPlaySteps);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("level", fuzzLevel)
