#pragma once
// Level files: the level id + ".xml" in the "levels" pack (every object of the
// level as a property block) and beside it the level script, id + ".txt".
// loadLevelData reads both into a LevelData; applyLevelData turns one into the
// objects of a world through the kind tables.
//
// Loading never fails: a missing or broken file gives a level with only its
// name (which then has no stage and no player, so it ends as lost), and every
// problem is logged with the file, and the line where the XML parser knows it.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/world/LevelScript.h"
#include "game/world/PropertyMap.h"

namespace tinyxml2 {
class XMLElement;
}

class Brush;
class GameWorld;

struct LevelData {
    int32_t                                       version = 1;
    std::string                                   name;       // the level id
    PropertyMap                                   properties; // the level's own settings
    LevelScript                                   script;
    std::vector<PropertyMap>                      entities;
    std::vector<PropertyMap>                      solids;
    std::vector<PropertyMap>                      brushes;
    std::map<std::string, std::vector<PropertyMap>> enemySets;
};

// The properties of one element's "property" children. fileName names the file
// in log lines about skipped properties.
PropertyMap readPropertyBlock(const tinyxml2::XMLElement* element, const std::string& fileName = "");
// Reads a level by path; only the file name counts ("a/b/1_1.xml" and "1_1"
// load the same level).
LevelData   loadLevelData(const std::string& path);
// The same from texts in memory (the pack read is the only difference).
LevelData   parseLevelData(const std::string& levelId, const std::string& xmlText, const std::string& scriptText);
// Fills a world under construction: its level properties, script, entities,
// solids (linked once all exist) and brushes.
void        applyLevelData(GameWorld& world, const LevelData& data);
Brush*      readBrush(GameWorld& world, const PropertyMap& map);

// Numbers as the level files write them. Like "%d" and "%f", but a number too
// large for its type is clamped, and a float that is not finite reads as 0 or
// the largest float. ok tells whether the text started with a number.
int32_t     parseLevelInt(const std::string& text, bool* ok = nullptr);
float       parseLevelFloat(const std::string& text, bool* ok = nullptr);
// True for an integer text other than 0, or for the exact word "true".
bool        parseLevelBool(const std::string& text);
