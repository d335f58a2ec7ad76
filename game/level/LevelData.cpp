/*
 * Turns a level's XML and script text into plain LevelData, then builds a world's objects from it.
 * loadLevelData reads both texts from the level pack and hands them to parseLevelData, which needs
 * no world; applyLevelData later walks the result and fills a GameWorld. Number parsing clamps
 * instead of overflowing, and a malformed property or unnamed enemy set is logged, noted in
 * LevelData's skipped list and passed over, so the rest of the level still loads. Applying creates
 * entities, then solids, then brushes, and links the solids last.
 */
#include "game/level/LevelData.h"

#include <cctype>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <memory>
#include <tinyxml2.h>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/ResourcePack.h"
#include "engine/core/TextUtil.h"
#include "game/level/GameWorld.h"
#include "game/level/ObjectFactory.h"
#include "game/objects/Brush.h"
#include "game/world/Entity.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

constexpr const char* kLevelPack = "levels";

// The result can point into fileName's own buffer, so use it only while that string lives.
const char* orUnnamed(const std::string& fileName) { return fileName.empty() ? "(level)" : fileName.c_str(); }

// Logs a part of the file left out and lists it in skipped (when given).
void skip(const std::string& fileName, int32_t line, const std::string& message, std::vector<LevelFileSkip>* skipped)
{
    logError("Level file %s line %d: %s", orUnnamed(fileName), line, message.c_str());
    if (skipped) skipped->push_back({line, message});
}

// Appends a property block for every child named childName of the first
// element named listName.
void readList(const XMLElement* root, const char* listName, const char* childName, const std::string& fileName,
              std::vector<PropertyMap>& out, std::vector<LevelFileSkip>& skipped)
{
    // The list and its children share a name in the calls below: an "entity" element under the
    // root holds the "entity" items. A level without the list adds nothing and logs nothing.
    const XMLElement* list = root->FirstChildElement(listName);
    if (!list) return;
    for (const XMLElement* e = list->FirstChildElement(childName); e; e = e->NextSiblingElement(childName))
        out.push_back(readPropertyBlock(e, fileName, &skipped));
}

// The zone kinds (8 to 14) draw nothing, so their size costs nothing.
bool isZoneKind(SolidKind kind) { return kind >= kSolidZone && kind <= kSolidCameraZone; }

} // namespace

// Reads the leading whole number and ignores what follows it: "12px" gives 12 and "1.9" gives 1.
// Without digits the result is 0 and ok is false, which is how a caller tells "abc" from "0".
// Values beyond 32 bits stop at the nearest limit.
int32_t parseLevelInt(const std::string& text, bool* ok)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t firstDigit = i;
    // 64 bits leave room for one digit past the limit: the largest value still multiplied is
    // 2147483648, giving at most 21474836489. "99999999999" stops growing at 9999999999, the loop
    // eats the last digit, and the result is INT32_MAX.
    int64_t      value      = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        // Past the 32-bit range the value only needs to stay past it.
        if (value <= int64_t(INT32_MAX) + 1) value = value * 10 + (text[i] - '0');
        ++i;
    }
    // Compared with firstDigit rather than 0, so spaces or a lone sign don't count as a number.
    if (ok) *ok = i > firstDigit;
    // Negated before the range checks, so "-2147483648" comes through exactly instead of being
    // clamped at the positive limit first.
    if (negative) value = -value;
    if (value > INT32_MAX) return INT32_MAX;
    if (value < INT32_MIN) return INT32_MIN;
    return int32_t(value);
}

// Reads a leading number as strtod does, with the same ok rule as parseLevelInt. The result is
// always finite: "nan" gives 0 though ok is true, and "inf" gives FLT_MAX.
float parseLevelFloat(const std::string& text, bool* ok)
{
    const char* begin = text.c_str();
    char*       end   = nullptr;
    errno             = 0;
    double value      = std::strtod(begin, &end);
    const bool parsed = end != begin;
    if (ok) *ok = parsed;
    if (!parsed || std::isnan(value)) return 0.0f;
    // Clamped while still a double, because converting a value outside float's range is undefined.
    // "1e39" becomes FLT_MAX.
    if (value > double(FLT_MAX)) return FLT_MAX;
    if (value < -double(FLT_MAX)) return -FLT_MAX;
    return float(value);
}

// Only the exact lower-case "true" counts as a word; other text goes by its number. "1" and "-3"
// are true, "True" and "yes" are false.
bool parseLevelBool(const std::string& text)
{
    if (text == "true") return true;
    return parseLevelInt(text) != 0;
}

// Collects an element's direct "property" children into a map, converting each value by its
// declared type. A null element gives an empty map, and skipped may be null when the caller only
// wants the log.
PropertyMap readPropertyBlock(const XMLElement* element, const std::string& fileName, std::vector<LevelFileSkip>* skipped)
{
    PropertyMap map;
    if (!element) return map;
    for (const XMLElement* p = element->FirstChildElement("property"); p; p = p->NextSiblingElement("property")) {
        const char* name  = p->Attribute("name");
        const char* type  = p->Attribute("type");
        const char* value = p->Attribute("value");
        if (!name || !type || !value) {
            skip(fileName, p->GetLineNum(), "property without name, type or value skipped", skipped);
            continue;
        }
        const std::string typeText = type;
        if (typeText == "string") map.setString(name, value);
        else if (typeText == "int") map.setInt(name, parseLevelInt(value));
        else if (typeText == "float") map.setFloat(name, parseLevelFloat(value));
        else if (typeText == "bool") map.setBool(name, parseLevelBool(value));
        else
            skip(fileName, p->GetLineNum(),
                 std::string("property \"") + name + "\" of unknown type \"" + type +
                     "\" ignored (the types are \"string\", \"int\", \"float\" and \"bool\")",
                 skipped);
    }
    return map;
}

// On missing, malformed or wrongly rooted XML it returns early with just the name filled in,
// before the script is looked at. Past those checks a bad part costs only itself.
LevelData parseLevelData(const std::string& levelId, const std::string& xmlText, const std::string& scriptText)
{
    LevelData data;
    data.name                    = levelId;
    const std::string xmlName    = levelId + ".xml";
    const std::string scriptName = levelId + ".txt";

    // The elements walked below belong to doc and go with it on return.
    XMLDocument doc;
    if (xmlText.empty()) {
        logError("Level file %s is missing or empty", xmlName.c_str());
        return data;
    }
    if (doc.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) {
        logError("Level file %s line %d: %s", xmlName.c_str(), doc.ErrorLineNum(), doc.ErrorStr());
        return data;
    }
    const XMLElement* root = doc.RootElement();
    if (!root || std::string(root->Name()) != "level") {
        logError("Level file %s: the root element is not \"level\"", xmlName.c_str());
        return data;
    }

    if (const XMLElement* version = root->FirstChildElement("version")) {
        bool          ok    = false;
        const int32_t value = parseLevelInt(version->GetText() ? version->GetText() : "", &ok);
        // A version that doesn't parse leaves the field at its initial value.
        if (ok) data.version = value;
        else logError("Level file %s line %d: version is not a number", xmlName.c_str(), version->GetLineNum());
    }
    // The level's own properties sit in a "level" element nested inside the root of the same name.
    if (const XMLElement* level = root->FirstChildElement("level"))
        data.properties = readPropertyBlock(level, xmlName, &data.skipped);
    data.script = parseLevelScript(scriptText, scriptName);

    readList(root, "entity", "entity", xmlName, data.entities, data.skipped);
    readList(root, "solid", "solid", xmlName, data.solids, data.skipped);
    readList(root, "brush", "brush", xmlName, data.brushes, data.skipped);

    if (const XMLElement* sets = root->FirstChildElement("enemyset")) {
        for (const XMLElement* set = sets->FirstChildElement("enemyset"); set; set = set->NextSiblingElement("enemyset")) {
            const char* name = set->Attribute("name");
            if (!name) {
                skip(xmlName, set->GetLineNum(), "enemy set without a name skipped", &data.skipped);
                continue;
            }
            // The set's entry is made by its first entity, so an empty set leaves none, and two
            // sets with one name join into a single list.
            for (const XMLElement* e = set->FirstChildElement("entity"); e; e = e->NextSiblingElement("entity"))
                data.enemySets[name].push_back(readPropertyBlock(e, xmlName, &data.skipped));
        }
    }
    return data;
}

LevelData loadLevelData(const std::string& path)
{
    std::string id = fileNameOf(path, true);
    std::string xmlText;
    std::string scriptText;
    // If the pack doesn't open, both texts stay empty and parseLevelData reports the level as
    // missing.
    if (ResourcePack* pack = openResourcePack(dataPath(), kLevelPack)) {
        xmlText    = readResourceText(pack, id + ".xml");
        scriptText = readResourceText(pack, id + ".txt");
        pack->release();
    }
    return parseLevelData(id, xmlText, scriptText);
}

void applyLevelData(GameWorld& world, const LevelData& data)
{
    const PropertyMap& p = data.properties;
    const char*        level = data.name.c_str();
    // "levelWidth", "levelHeight" and "notes" belong to the format; nothing uses them.
    world.drawSolids_        = p.getBool("drawSolids", true);
    world.firstStage_        = p.getString("firstStage", "");
    world.parallaxOriginX_   = p.getFloat("parallaxOriginX", 0.0f);
    world.parallaxBaselineY_ = p.getFloat("parallaxBaselineY", 0.0f);
    const int32_t index      = p.getInt("worldIndex", 0);
    // The clamp below keeps the level loadable: -1 becomes 0, and kWorldCount becomes kWorldCount
    // - 1.
    if (index < 0 || index >= kWorldCount)
        logError("Level %s: worldIndex %d is not 0..%d, clamped", level, index, kWorldCount - 1);
    world.setWorldIndex(std::clamp(index, 0, kWorldCount - 1));
    world.scriptBlocks_ = data.script;

    for (size_t i = 0; i < data.entities.size(); ++i) {
        const PropertyMap& map  = data.entities[i];
        const std::string  type = map.getString("type", "");
        if (Entity* entity = createEntity(entityKindFromName(type), world, map)) {
            world.entities_.add(entity);
        } else {
            logError("Level %s: entity %zu (\"%s\") of type \"%s\" makes nothing, skipped", level, i,
                     map.getString("name", "").c_str(), type.c_str());
        }
    }

    // Remembers each solid with its map for the link pass. The maps are pointed to, not copied, so
    // data must stay unchanged until that pass is done.
    std::vector<std::pair<Solid*, const PropertyMap*>> created;
    for (const PropertyMap& map : data.solids) {
        const std::string type = map.getString("type", "");
        const SolidKind   kind = solidKindFromName(type);
        // An unknown type also comes back as kSolidBasic, so the name is compared to tell it from
        // a solid that asked to be basic.
        if (kind == kSolidBasic && type != solidKindName(kSolidBasic))
            logError("Level %s: solid \"%s\" of unknown type \"%s\" is a basic solid", level,
                     map.getString("name", "").c_str(), type.c_str());
        // Stays empty unless the solid is oversized, so normal solids are built from their own map
        // without a copy. Each side is cut separately; one within the limit keeps its size.
        PropertyMap cut;
        if (isOversizedSolid(map)) {
            cut = map;
            cut.setInt("w", std::min(map.getInt("w", 0), kMaxSolidSize));
            cut.setInt("h", std::min(map.getInt("h", 0), kMaxSolidSize));
            logError("Level %s: solid \"%s\" of %d x %d is larger than %d on a side, cut to %d x %d", level,
                     map.getString("name", "").c_str(), map.getInt("w", 0), map.getInt("h", 0), kMaxSolidSize,
                     cut.getInt("w", 0), cut.getInt("h", 0));
        }
        const PropertyMap& used = cut.empty() ? map : cut;
        if (Solid* solid = createSolid(kind, world, used)) {
            world.addSolid(std::unique_ptr<Solid>(solid));
            // Links with the uncut map. The raw pointer is kept because the world has taken
            // ownership by now.
            created.emplace_back(solid, &map);
        }
    }

    for (const PropertyMap& map : data.brushes) world.brushes_.emplace_back(readBrush(world, map));

    // Pads and the like look up other objects by name: only once all exist.
    for (const auto& [solid, map] : created) solid->link(*map);
}

// One side over the limit is enough, while a side exactly at kMaxSolidSize passes. Zone kinds are
// exempt at any size.
bool isOversizedSolid(const PropertyMap& solid)
{
    if (isZoneKind(solidKindFromName(solid.getString("type", "")))) return false;
    return solid.getInt("w", 0) > kMaxSolidSize || solid.getInt("h", 0) > kMaxSolidSize;
}

// Returns a newly allocated brush for the caller to take over. Position is read as whole numbers,
// and a brush that names no layer goes to "fg0".
Brush* readBrush(GameWorld& world, const PropertyMap& map)
{
    const Vec2 position(float(map.getInt("x", 0)), float(map.getInt("y", 0)));
    return new Brush(world, position, map.getString("name", ""), map.getString("brushLayer", "fg0"),
                     map.getString("brushID", ""), map.getBool("hflip", false), map.getBool("vflip", false));
}
