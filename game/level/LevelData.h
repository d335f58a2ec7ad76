#pragma once
// Level files: the level id + ".xml" in the "levels" pack (every object of the
// level as a property block) and beside it the level script, id + ".txt".
// loadLevelData reads both into a LevelData; applyLevelData turns one into the
// objects of a world through the kind tables.
//
// Loading never fails: a missing or broken file gives a level with only its
// name (which then has no stage and no player, so it ends as lost), and every
// problem is logged with the file, and the line where the XML parser knows it.
// What the reader leaves out of the file is also listed in the record, so the
// level checker can name it. A solid larger than kMaxSolidSize is cut to that
// size when a world takes the level (the record keeps the file's numbers).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/level/LevelScript.h"
#include "game/world/PropertyMap.h"

namespace tinyxml2 {
class XMLElement;
}

class Brush;
class GameWorld;

// The widest and highest a solid may be. Its outline brushes and drawn tiles
// grow with its size (one per 40-unit column along each edge), so a larger one
// would stall the level start for seconds; the world cuts it to this size.
// Zones draw nothing and have no limit.
inline constexpr int32_t kMaxSolidSize = 20000; // world units

// A part of the level file the reader left out.
struct LevelFileSkip {
    int32_t     line = 0;  // in the XML file
    std::string message;   // what was left out and why
};

struct LevelData {
    int32_t                                       version = 1;
    std::string                                   name;       // the level id
    PropertyMap                                   properties; // the level's own settings
    LevelScript                                   script;
    std::vector<PropertyMap>                      entities;
    std::vector<PropertyMap>                      solids;
    std::vector<PropertyMap>                      brushes;
    std::map<std::string, std::vector<PropertyMap>> enemySets;
    std::vector<LevelFileSkip>                    skipped; // in file order
};

// The properties of one element's "property" children. fileName names the file
// in log lines about skipped properties, which are also added to skipped.
PropertyMap readPropertyBlock(const tinyxml2::XMLElement* element, const std::string& fileName = "",
                              std::vector<LevelFileSkip>* skipped = nullptr);
// Reads a level by path; only the file name counts ("a/b/1_1.xml" and "1_1"
// load the same level).
LevelData   loadLevelData(const std::string& path);
// The same from texts in memory (the pack read is the only difference).
LevelData   parseLevelData(const std::string& levelId, const std::string& xmlText, const std::string& scriptText);
// Fills a world under construction: its level properties, script, entities,
// solids (linked once all exist) and brushes.
// Solids larger than kMaxSolidSize are cut to it (logged).
void        applyLevelData(GameWorld& world, const LevelData& data);
// A solid of the level larger than kMaxSolidSize on either side (zones never are).
bool        isOversizedSolid(const PropertyMap& solid);
Brush*      readBrush(GameWorld& world, const PropertyMap& map);

// Numbers as the level files write them. Like "%d" and "%f", but a number too
// large for its type is clamped, and a float that is not finite reads as 0 or
// the largest float. ok tells whether the text started with a number.
int32_t     parseLevelInt(const std::string& text, bool* ok = nullptr);
float       parseLevelFloat(const std::string& text, bool* ok = nullptr);
// True for an integer text other than 0, or for the exact word "true".
bool        parseLevelBool(const std::string& text);
