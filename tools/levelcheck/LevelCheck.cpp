/*
 * Checks one level for faults and gathers them as findings, each with the level, the place and a
 * message. A Checker first builds the level into a world that is not started, with the property
 * reads logged, then runs its passes in turn: settings, stages and their chain, entities, enemy
 * sets, solids, property types, script, boss, the finishability walk and the score row. Some
 * passes look at the raw property maps, others at the built world. The script passes share a table
 * of blocks that has to be filled before them. The file reader and the one-line formatter for
 * callers stand at the end.
 */
#include "tools/levelcheck/LevelCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/core/DataTable.h"
#include "engine/core/Files.h"
#include "game/enemies/EnemyParams.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelData.h"
#include "game/level/LevelResult.h"
#include "game/level/ObjectFactory.h"
#include "game/level/WaveGroup.h"
#include "game/level/WaveState.h"
#include "game/player/Player.h"
#include "game/player/SkillNames.h"
#include "game/world/Entity.h"
#include "game/world/EntityKind.h"
#include "game/world/StageInfo.h"
#include "game/world/TutorialAbility.h"
#include "game/world/Zone.h"
#include "tools/levelcheck/Finishable.h"

namespace levelcheck {

namespace {

constexpr int32_t kFloorMask       = 11;   // what ground enemies and the player stand on
constexpr float   kSpawnMargin     = 16.0f; // a spawn zone must be this much wider than its kind
constexpr float   kGroundTolerance = 0.5f;  // units a standing box may reach into the ground
// Zero-based: the search for the level's name in the score table starts at the third row.
constexpr int32_t kFirstScoreRow   = 2;
constexpr const char* kBossSuffix  = "_boss";

// checkScript looks at every line of the script, headers and ends included, so "script" and "end"
// must be listed here as well. A command missing from this set is reported as unknown and its
// arguments are not checked.
const std::set<std::string> kCommands = {
    "script", "end", "run", "max_weight", "min_weight", "speed", "add", "add_group", "add_set", "add_pattern",
    "begin_rnd", "end_rnd", "trigger", "tutorial_show", "tutorial_hide", "tutorial_info", "wait",
};
const std::set<std::string> kWaitConditions = {
    "time", "wave", "freeze_frame", "no_enemies", "player_enter", "script", "tutorial", "ability_pickup",
};
// A stage must have one of these types: a missing "stageType" reads as an empty string, which is
// not in the set, so it is reported too. "stageZoom" below may be left out.
const std::set<std::string> kStageTypes = {"basic", "arena"};
const std::set<std::string> kStageZooms = {"normal", "wide", "close"};

// Digits with at most one leading sign: "12" and "-3" pass, while an empty text, "1.5" and "3s"
// fail. The size of the number is not tested.
bool isInteger(const std::string& text)
{
    size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    // A sign with nothing behind it, like the empty text, ends here; without this test the loop
    // would not run and both would pass.
    if (i >= text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

bool hasGluedBracket(const std::string& word)
{
    // "[" or "]" alone is a proper token of length one; "[3" or "blaster]" is a word that has
    // swallowed its bracket.
    return word.size() > 1 && word.find_first_of("[]") != std::string::npos;
}

const char* typeName(PropertyType type)
{
    switch (type) {
    case PropertyType::String: return "string";
    case PropertyType::Int: return "int";
    case PropertyType::Float: return "float";
    case PropertyType::Bool: return "bool";
    }
    return "?";
}

// "a, b or c".
std::string listed(const std::vector<std::string>& words, const char* last = " or ")
{
    std::string text;
    for (size_t i = 0; i < words.size(); ++i) {
        // The separator goes before a word, so one word gets none. With three words, i = 1 adds ",
        // " and i = 2, the last, adds " or ", giving "a, b or c".
        if (i > 0) text += i + 1 == words.size() ? last : ", ";
        text += words[i];
    }
    return text;
}

std::string completableTips()
{
    std::vector<std::string> names;
    for (TutorialAbility tip : kCompletableTips) names.push_back(abilityName(tip));
    return listed(names, " and ");
}

std::string speedNames()
{
    std::vector<std::string> names;
    // Speeds are numbered from 0 without gaps, and the first number with an empty name ends the
    // list. A gap in the numbering would cut the names short.
    for (int32_t speed = 0; !speedName(speed).empty(); ++speed) names.push_back(speedName(speed));
    return listed(names);
}

// The level built into a world (not started), with every typed read of its
// maps logged meanwhile: which type the game reads each key as.
std::unique_ptr<GameWorld> buildWorld(const LevelData& level, std::vector<PropertyRead>& reads)
{
    // The log is set on PropertyMap itself, not on one map, so it records typed reads from
    // whatever code runs while it is on. It is turned off right after the build, or the checker's
    // own getString and getInt calls would count as reads by the game.
    PropertyMap::setReadLog(&reads);
    auto world = std::make_unique<GameWorld>(level, RunState(), false, nullptr);
    PropertyMap::setReadLog(nullptr);
    return world;
}

// One block of the script: its header line and the lines up to its "end"
// (or up to the next header or the end of the script when it has none).
struct Block {
    std::string name;
    // Both positions are indices into the script's lines, not line numbers of the source file;
    // messages get those from sourceLine.
    size_t      header = 0;
    size_t      last   = 0; // the "end" line, or the last line before the next header
    // Stays false when the next header or the end of the script came before an "end"; checkScript
    // reports it.
    bool        ended  = false;
};

// One run over one level. The level and the score table are held by reference and must outlive the
// checker, and the order of the members at the bottom matters: reads_ is filled while worldOwner_
// is built, and world_ refers to what worldOwner_ owns.
class Checker {
public:
    Checker(const LevelData& level, const DataTable& scores)
        : level_(level), scores_(scores), worldOwner_(buildWorld(level, reads_)), world_(*worldOwner_)
    {
    }

    // The order of the passes sets the order of the findings. findBlocks must come before
    // checkScript and checkBoss, which look names up in blocks_: with the table empty, every "run"
    // would seem to name no block.
    std::vector<Finding> run()
    {
        checkSkipped();
        checkLevelSettings();
        checkStages();
        checkStageChain();
        checkEntities();
        checkEnemySets();
        checkSolids();
        checkPropertyTypes();
        findBlocks();
        checkScript();
        checkBoss();
        // That walk stays silent where a pass here speaks, as on a missing first stage or a
        // "player_enter" zone that does not exist. Dropping one of those passes would let the
        // fault go by unsaid.
        for (const Finding& f : checkFinishable(level_, world_)) findings_.push_back(f);
        checkScores();
        return findings_;
    }

private:
    void add(const std::string& where, const std::string& message) { findings_.push_back({level_.name, where, message}); }
    void addLine(const ScriptLine& line, const std::string& message)
    {
        add("script line " + std::to_string(line.sourceLine), message);
    }

    // Null both for a name no solid has and for a solid of another kind; the kind is tested before
    // the cast, since the cast itself checks nothing.
    StageZone* stageNamed(const std::string& name) const
    {
        Solid* solid = findSolid(world_, name);
        return solid && solid->typeId() == kSolidStageZone ? static_cast<StageZone*>(solid) : nullptr;
    }

    // Casts one vertical ray at x from the area's top to its bottom. The area's width plays no
    // part, so a floor that lies beside x does not count.
    bool floorUnder(float x, const Rect& area) const
    {
        return raycastSolids(world_, {x, area.y}, {x, area.bottom()}, kFloorMask).hit;
    }

    // ---- the level's own settings

    // What the reader left out of the file (a property of an unknown type
    // drops a "nextStage" and the level ends after its first stage).
    void checkSkipped()
    {
        for (const LevelFileSkip& skip : level_.skipped) add("level file line " + std::to_string(skip.line), skip.message);
    }

    void checkLevelSettings()
    {
        // A level without "worldIndex" reads as 0 and passes.
        const int32_t worldIndex = level_.properties.getInt("worldIndex", 0);
        if (worldIndex < 0 || worldIndex > 3)
            add("level", "\"worldIndex\" " + std::to_string(worldIndex) + " is outside 0..3");
    }

    void checkStages()
    {
        const std::string first = level_.properties.getString("firstStage", "");
        StageZone*        firstStage = stageNamed(first);
        if (!firstStage) add("level", "\"firstStage\" \"" + first + "\" names no stage zone");
        for (const PropertyMap& map : level_.solids) {
            if (map.getString("type", "") != "stage_zone") continue;
            // These checks go over the raw maps, so that a value is quoted in the message just as
            // the file has it.
            const std::string where = "solid " + map.getString("name", "(no name)");
            const std::string next  = map.getString("nextStage", "");
            if (!next.empty() && !stageNamed(next)) add(where, "\"nextStage\" \"" + next + "\" names no stage zone");
            if (!kStageTypes.count(map.getString("stageType", "")))
                add(where, "\"stageType\" \"" + map.getString("stageType", "") + "\" is not basic or arena");
            // Presence is tested first because the key is optional; reading a missing one would
            // give an empty string and a false finding.
            if (map.values().count("stageZoom") && !kStageZooms.count(map.getString("stageZoom", "")))
                add(where, "\"stageZoom\" \"" + map.getString("stageZoom", "") + "\" is not normal, wide or close");
        }
        // The spawn is looked for inside the first stage, so without that stage there is nothing
        // more to ask; its absence was reported above.
        if (!firstStage) return;
        const Entity* spawn = world_.playerSpawnIn(firstStage);
        if (!spawn) {
            add("level", "no \"player_spawn\" lies inside the first stage \"" + first + "\"");
        } else {
            const Rect stage = firstStage->rect();
            // The area begins at the spawn's own height and ends at the stage's bottom, so a
            // platform above the spawn or a floor below the stage does not pass for ground.
            if (!floorUnder(spawn->position.x, Rect(stage.x, spawn->position.y, stage.w, stage.bottom() - spawn->position.y)))
                add("entity " + spawn->name, "the player's spawn has no floor below it in the first stage");
        }
    }

    // From the first stage along "nextStage": the chain must end in a last
    // stage, and each next stage must be one the player can walk into.
    void checkStageChain()
    {
        StageZone*            stage = stageNamed(level_.properties.getString("firstStage", ""));
        std::set<std::string> seen;
        // The names in seen keep the walk finite. The check on the next name below finds a loop
        // before it is entered, including a stage that names itself, because the current stage is
        // already in the set by then.
        while (stage && seen.insert(stage->name).second) {
            const std::string& next = stage->info.nextStage;
            if (next.empty()) return;
            StageZone* nextStage = stageNamed(next);
            if (!nextStage) return; // said by checkStages
            if (seen.count(next)) {
                add("solid " + stage->name, "\"nextStage\" \"" + next +
                                                "\" leads back to a stage already played: the level can never be "
                                                "won; end the chain with a stage without \"nextStage\"");
                return;
            }
            // Reached only when the next stage exists and was not played before, so one faulty
            // link gives one kind of finding.
            checkStageEntry(*stage, *nextStage);
            stage = nextStage;
        }
    }

    // Overlapping stages are walked into; otherwise the player's whole box
    // must fit into the next stage within the exit past the right edge.
    void checkStageEntry(const StageZone& stage, const StageZone& next)
    {
        if (GameWorld::stagesOverlap(stage.rect(), next.rect())) return;
        const Rect reach = GameWorld::stageWithExit(stage.rect());
        const Rect to    = next.rect();
        // The shared width and height of the two rects, negative when they lie apart. If the reach
        // spans x 0 to 660 and the next stage begins at 640 and goes on past 660, w is 660 - 640 =
        // 20; beginning at 700 it would be -40. Both sides must hold the player's box, since a
        // tall but narrow strip does not let it in.
        const float w    = std::min(reach.right(), to.right()) - std::max(reach.x, to.x);
        const float h    = std::min(reach.bottom(), to.bottom()) - std::max(reach.y, to.y);
        if (w >= kPlayerWidth && h >= kPlayerHeight) return;
        add("solid " + stage.name,
            "the next stage \"" + next.name + "\" is out of the player's reach, who would wait at the exit for good: "
            "let it overlap this stage, or begin it within " +
                std::to_string(int(reach.right() - stage.rect().right())) + " units past this stage's right edge, "
                "with room for the player's " + std::to_string(int(kPlayerWidth)) + " x " +
                std::to_string(int(kPlayerHeight)) + " box");
    }

    void checkEntities()
    {
        for (const PropertyMap& map : level_.entities) {
            const std::string type  = map.getString("type", "");
            const std::string where = "entity " + map.getString("name", "(no name)");
            // An unknown type name maps to kind 0. The "player" test comes second because that
            // name can be a kind and still have no place in a level file.
            if (entityKindFromName(type) == 0) add(where, "type \"" + type + "\" is no entity kind");
            else if (type == "player") add(where, "a \"player\" entity: the level makes its player at the spawn");
        }
        // Checkpoints are taken from the built world, because their checks need a collision box
        // and the stage around it, which the raw map does not give.
        for (const Entity* checkpoint : world_.entitiesOfKind(kKindCheckpoint)) checkCheckpoint(*checkpoint);
    }

    // A checkpoint marks the stage a retry starts in, at that stage's own
    // spawn; one in the first stage counts as reached from the start. It stands
    // on the ground: one sunk into it falls through at the level start, out of
    // the stage, and is never reached.
    void checkCheckpoint(const Entity& checkpoint)
    {
        const std::string where = "entity " + checkpoint.name;
        const StageZone*  stage = world_.stageZoneAt(&checkpoint);
        const std::string first = level_.properties.getString("firstStage", "");
        // At most one of these three is said, and the order matters: the later tests use the
        // stage, which is null in the first case. The ground test further down runs in all cases,
        // so one checkpoint can get two findings.
        if (!stage)
            add(where, "it lies in no stage zone: it is never reached");
        else if (stage->name == first)
            add(where, "it lies in the first stage \"" + first + "\", where it counts as reached from the start: it "
                       "never marks progress");
        else if (!world_.playerSpawnIn(stage))
            add(where, "no \"player_spawn\" lies inside its stage \"" + stage->name +
                           "\": a retry from it would be lost at once");
        const Rect     box = checkpoint.collisionBox();
        const float    x = box.centre().x;
        // The ray runs down the middle of the box, from its top to its bottom, so a hit means that
        // ground begins within the box's own height.
        const SolidHit ground = raycastSolids(world_, {x, box.y}, {x, box.bottom()}, kFloorMask);
        // Standing exactly on the ground, or up to half a unit into it, is accepted. With the
        // box's bottom at 200, ground at 199.7 passes, while ground at 194 is reported as 6 units.
        if (ground.hit && ground.point.y < box.bottom() - kGroundTolerance)
            add(where, "it stands " + std::to_string(int(std::lround(box.bottom() - ground.point.y))) +
                           " units into the ground: it falls through at the level start and is never reached");
    }

    // Members of other kinds spawn nothing when the set comes in.
    void checkEnemySets()
    {
        for (const auto& [name, members] : level_.enemySets) {
            for (size_t i = 0; i < members.size(); ++i) {
                const std::string type  = members[i].getString("type", "");
                const EntityKind  kind  = entityKindFromName(type);
                const std::string where = "enemy set " + name + " member " + std::to_string(i + 1);
                // Kind 0 has no category bits either, so it must be caught first, or an unknown
                // name would be reported as "no enemy".
                if (kind == 0)
                    add(where, "type \"" + type + "\" is no entity kind: the member spawns nothing; name an enemy kind");
                else if ((kind & kCategoryEnemy) == 0)
                    add(where, "\"" + type + "\" is no enemy: the member spawns nothing; sets hold enemies only");
            }
        }
    }

    void checkSolids()
    {
        for (const PropertyMap& map : level_.solids) {
            const std::string type = map.getString("type", "");
            const std::string where = "solid " + map.getString("name", "(no name)");
            // The name is turned into a kind and back. A name that no kind has cannot come back
            // the same, whatever kind the lookup gives for it.
            if (solidKindName(solidKindFromName(type)) != type) add(where, "type \"" + type + "\" is no solid kind");
            // The size is taken from the raw map, which still has the width and height as written
            // and not the cut ones.
            if (isOversizedSolid(map))
                add(where, std::to_string(map.getInt("w", 0)) + " x " + std::to_string(map.getInt("h", 0)) +
                               " units, larger than " + std::to_string(kMaxSolidSize) +
                               " on a side: its outline and tiles would stall the level start, and the game cuts it "
                               "to " + std::to_string(kMaxSolidSize) + "; split it into smaller solids");
        }
        // Slopes are judged on the built solids, as being sloped is a property of the solid object
        // and its rect, not one key of the map.
        for (const auto& solid : world_.solids())
            if (solid->isSloped() && !isValidSlopeShape(solid->rect()))
                add("solid " + solid->name, "a slope must be whole 20-unit tiles, even in both sides, at 2:1 or 4:1");
    }

    // A key stored with another type than the game reads it as is never
    // read: the object gets the default. The types come from the game's own
    // readers, logged while the world was built (set members are made here).
    void checkPropertyTypes()
    {
        // The read log knows a map by its address, so the maps walked here have to be the very
        // ones the world's readers read. Walking level_ instead could match no read and find
        // nothing.
        const LevelData& data = world_.levelData();
        checkTypes("level", data.properties);
        for (const PropertyMap& map : data.entities) checkTypes("entity " + map.getString("name", "(no name)"), map);
        for (const PropertyMap& map : data.solids) checkTypes("solid " + map.getString("name", "(no name)"), map);
        for (size_t i = 0; i < data.brushes.size(); ++i) {
            // A brush without a name is shown by its place in the list, counted from 1.
            const std::string name = data.brushes[i].getString("name", "");
            checkTypes("brush " + (name.empty() ? std::to_string(i + 1) : name), data.brushes[i]);
        }
        for (const auto& [name, members] : data.enemySets) {
            for (size_t i = 0; i < members.size(); ++i) {
                const EntityKind kind = entityKindFromName(members[i].getString("type", ""));
                if ((kind & kCategoryEnemy) == 0) continue; // said by checkEnemySets
                // Logging is on only around the creation of the entity, so that the reads of
                // "type" and "name" made by this function are not taken for the game's. The entity
                // is made just for its reads and is destroyed at the end of the pass through the
                // loop.
                PropertyMap::setReadLog(&reads_);
                std::unique_ptr<Entity> made(createEntity(kind, world_, members[i]));
                PropertyMap::setReadLog(nullptr);
                checkTypes("enemy set " + name + " member " + std::to_string(i + 1), members[i]);
            }
        }
    }

    // Compares the stored type of each key with the types it was read as. One read with the stored
    // type is enough to clear the key, and a key that was never read is left alone, since the log
    // says nothing about it.
    void checkTypes(const std::string& where, const PropertyMap& map)
    {
        for (const auto& [key, value] : map.values()) {
            std::vector<std::string> readAs;
            bool                     matches = false;
            for (const PropertyRead& read : reads_) {
                // Name alone will not do, as many maps share keys such as "name" or "type"; the
                // address picks out the reads of this map.
                if (read.map != &map || read.name != key) continue;
                matches = matches || read.type == value.type;
                const std::string type = typeName(read.type);
                // Kept without repeats and in the order of first reading, so the advice names the
                // type read first. A key stored as string but read as int and then float gives
                // "read as int or float" and "store it as int".
                if (std::find(readAs.begin(), readAs.end(), type) == readAs.end()) readAs.push_back(type);
            }
            if (matches || readAs.empty()) continue;
            add(where, "\"" + key + "\" is stored as " + typeName(value.type) + " but read as " + listed(readAs) +
                           ", so the game ignores it; store it as " + readAs.front());
        }
    }

    // ---- the script

    void findBlocks()
    {
        const LevelScript& script = level_.script;
        // For the lines "script a", "add ...", "end" at indices 0 to 2, the block gets header 0,
        // last 2 and ended true. If "script b" stood at index 2 instead, the inner loop would stop
        // before it, leaving last at 1 and ended false.
        for (size_t i = 0; i < script.size(); ++i) {
            if (script[i].text(0) != "script") continue;
            Block block{script[i].text(1), i, i, false};
            for (size_t j = i + 1; j < script.size(); ++j) {
                if (script[j].text(0) == "script") break;
                block.last = j;
                if (script[j].text(0) == "end") {
                    block.ended = true;
                    break;
                }
            }
            const auto first = blocks_.find(block.name);
            if (first == blocks_.end()) {
                // Only the first block of a name is kept, as the game runs only that one. The
                // lines of a second block are therefore in no known block, though checkScript
                // still looks at each of them.
                blocks_[block.name] = block;
            } else {
                addLine(script[i], "a second block \"" + block.name + "\" (the first begins at line " +
                                       std::to_string(script[first->second.header].sourceLine) +
                                       "): the game only runs the first; rename or merge it");
            }
        }
    }

    const Block* blockOfLine(size_t i) const
    {
        // The header itself does not count as inside, the "end" line does. Null for a line outside
        // the kept blocks, which callers must expect.
        for (const auto& [name, block] : blocks_)
            if (i > block.header && i <= block.last) return &block;
        return nullptr;
    }

    void checkScript()
    {
        const LevelScript& script = level_.script;
        for (const auto& [name, block] : blocks_)
            if (!block.ended) addLine(script[block.header], "block \"" + name + "\" has no \"end\"");
        for (size_t i = 0; i < script.size(); ++i) {
            const ScriptLine& line = script[i];
            checkBrackets(line);
            const std::string command = line.text(0);
            // The brackets are checked before this, so a line with an unknown command can still
            // get a bracket finding as well.
            if (!kCommands.count(command)) {
                addLine(line, "unknown command \"" + command + "\"");
                continue;
            }
            if (command == "run" && !blocks_.count(line.text(1)))
                addLine(line, "\"run " + line.text(1) + "\" names no block");
            else if (command == "begin_rnd") checkRandomBlock(i);
            else if (command == "wait") checkWait(i);
            else if (command == "tutorial_show" && !isAbilityName(line.text(1)))
                addLine(line, "\"" + line.text(1) + "\" is no tutorial ability");
            else if (command == "tutorial_info" && !isSkillName(line.text(1)))
                addLine(line, "\"tutorial_info " + line.text(1) + "\" names no skill");
            else if (command == "add" || command == "add_group" || command == "add_set" || command == "add_pattern")
                checkGroup(line);
            else if (command == "speed" && speedName(speedFromName(line.text(1))) != line.text(1))
                addLine(line, "\"speed " + line.text(1) + "\" is no wave speed, the game reads it as normal; use " +
                                  speedNames());
        }
        // Comes after the loop because it looks at the blocks as a whole rather than at one line.
        checkRunCycles();
    }

    void checkBrackets(const ScriptLine& line)
    {
        // Gathers the words at the line's own positions, those in its lists and the values of its
        // named options, since a glued bracket can end up in any of the three.
        std::vector<std::string> words;
        for (int32_t i = 0; i < line.size(); ++i) words.push_back(line.text(i));
        for (const ScriptLine& list : line.lists)
            for (int32_t i = 0; i < list.size(); ++i) words.push_back(list.text(i));
        for (const auto& [key, value] : line.named) words.push_back(value.text);
        for (const std::string& word : words)
            if (hasGluedBracket(word)) addLine(line, "bracket glued to a word in \"" + word + "\" (brackets stand alone)");
    }

    void checkRandomBlock(size_t begin)
    {
        const LevelScript& script = level_.script;
        // Stops at the first "end_rnd". An "end" or a new header before it means the random part
        // was never closed, and an "end_rnd" in a later block must not count for it.
        for (size_t j = begin + 1; j < script.size(); ++j) {
            const std::string word = script[j].text(0);
            if (word == "end_rnd") return;
            if (word == "end" || word == "script") break;
        }
        addLine(script[begin], "\"begin_rnd\" without \"end_rnd\"");
    }

    void checkWait(size_t i)
    {
        const ScriptLine& line      = level_.script[i];
        const std::string condition = line.text(1);
        if (!kWaitConditions.count(condition)) {
            addLine(line, "\"wait " + condition + "\" is no wait condition: the block would hold for ever");
            return;
        }
        if (condition == "time") {
            // The command and its condition are words too: "wait time 10 2" has size 4, and only
            // then is there a fourth word to test. "wait time 10" has size 3 and is judged by its
            // seconds alone.
            const bool steps = line.size() == 4;
            if (!isInteger(line.text(2)) || (steps && !isInteger(line.text(3))))
                addLine(line, "\"wait time\" takes whole seconds (and steps)");
        } else if (condition == "script" && !blocks_.count(line.text(2))) {
            addLine(line, "\"wait script " + line.text(2) + "\" names no block");
        } else if (condition == "player_enter") {
            std::vector<std::string> names;
            // The zone may be a single word or a bracketed list of names; both become one list,
            // and each name that fits no solid gets its own finding.
            if (line.isList(2))
                for (int32_t k = 0; k < line.listAt(2).size(); ++k) names.push_back(line.listAt(2).text(k));
            else names.push_back(line.text(2));
            for (const std::string& name : names)
                if (!findSolid(world_, name)) addLine(line, "\"player_enter\" names no solid \"" + name + "\"");
        } else if (condition == "tutorial") {
            checkTutorialWait(i);
        }
    }

    // The tip must be shown earlier in the block and not hidden since, or
    // the wait can never pass.
    void checkTutorialWait(size_t i)
    {
        const ScriptLine& line    = level_.script[i];
        const std::string ability = line.text(2);
        if (!isAbilityName(ability)) {
            addLine(line, "\"" + ability + "\" is no tutorial ability");
            return;
        }
        // Asked before the search for a "tutorial_show", because showing a tip that is never
        // marked done would not help.
        if (!isCompletableTip(abilityIdFromName(ability))) {
            addLine(line, "\"wait tutorial " + ability + "\": the game never marks that tip done (only " +
                              completableTips() + "), so it would hold for ever while tips are on; wait on "
                              "something else");
            return;
        }
        const Block* block = blockOfLine(i);
        // A line outside the kept blocks has no header to stop at, so its search goes back to the
        // start of the script.
        const size_t from  = block ? block->header + 1 : 0;
        // Walks backwards. The test compares j before lowering it, so with i = 5 and from = 3 the
        // body sees 4 and 3, and the unsigned j cannot wrap below zero inside it.
        for (size_t j = i; j-- > from;) {
            const ScriptLine& earlier = level_.script[j];
            // A hide ends the search whichever words follow it, as the nearest earlier line
            // decides whether the tip is still up.
            if (earlier.text(0) == "tutorial_hide") break;
            if (earlier.text(0) == "tutorial_show" && earlier.text(1) == ability) return;
        }
        addLine(line, "\"wait tutorial " + ability + "\" without a \"tutorial_show " + ability +
                          "\" before it in the block (or hidden since): it would hold for ever");
    }

    // A number the game cuts to 0..max (with a log line) is not what the
    // script says.
    void checkCut(const ScriptLine& line, int32_t value, int32_t max, const std::string& what, const char* change)
    {
        if (value >= 0 && value <= max) return;
        // The clamp gives the value the message promises: a count of -2 is said to become 0, and
        // one above the limit to become the limit.
        addLine(line, what + " " + std::to_string(value) + " is outside 0.." + std::to_string(max) +
                          " and the game cuts it to " + std::to_string(std::clamp(value, 0, max)) + "; " + change);
    }

    void checkGroup(const ScriptLine& line)
    {
        const std::string command = line.text(0);
        // Tested before the commands part ways, so "repeat" is checked for all four of them. A
        // line without it counts as 1.
        checkCut(line, line.namedInt("repeat", 1), kMaxWaveRepeat, "repeat", "split the line");
        if (command == "add_set") {
            if (!level_.enemySets.count(line.text(1))) addLine(line, "enemy set \"" + line.text(1) + "\" is not defined");
            return;
        }
        // Here the first argument names a placed pattern entity and the second the enemy kind;
        // there are no count lists or spawn zones to go through.
        if (command == "add_pattern") {
            const Entity* pattern = world_.findEntityByName(line.text(1));
            if (!pattern || !pattern->isOfKind(kKindSpawnPatternLine))
                addLine(line, "\"" + line.text(1) + "\" names no \"spawnpattern_line\"");
            checkEnemyKind(line, line.text(2));
            return;
        }
        std::unique_ptr<WaveGroup> group = parseWaveGroup(line, &world_);
        // The cast gives null both for no group and for a group of another sort, and the line is
        // then done. basic only points into group, which must stay alive through the loop below.
        const auto*                basic = dynamic_cast<const WaveGroupBasic*>(group.get());
        if (!basic) return;
        for (const WaveEntry& entry : basic->entries()) {
            if (entry.kinds.empty()) addLine(line, "an entry without a [ count kind ] list");
            if (entry.zones.empty()) addLine(line, "an entry without spawn zones");
            for (size_t k = 0; k < entry.kinds.size(); ++k) {
                // A kind that is no enemy is skipped before its parameters are loaded, as there is
                // no enemy size to hold against the zones.
                if (!checkEnemyKind(line, entityKindName(entry.kinds[k]))) continue;
                const EnemyParams params = loadEnemyParams(entry.kinds[k]);
                for (const std::string& zoneName : entry.zones) checkSpawnZone(line, zoneName, params);
            }
        }
        // Kinds that are no kind at all come back as 0: name them from the
        // line's own [ count kind ] lists (the entries walk as the game's).
        for (int32_t k = 1;; k += 4) {
            // An entry takes four positions: its list at k, two more, and a comma at k + 3 when
            // another entry follows. The lists are thus at 1, 5, 9 and so on.
            const ScriptLine& pairs = line.listAt(k);
            // Counts and kinds alternate, with p on the kind. For "[ 3 blaster 2 tank ]", p = 1
            // reads count 3 and "blaster", p = 3 reads count 2 and "tank".
            for (int32_t p = 1; p < pairs.size(); p += 2) {
                checkCut(line, pairs.intAt(p - 1), kMaxWaveCount, "count", "add the rest with \"repeat:\" or more lines");
                if (entityKindFromName(pairs.text(p)) == 0) addLine(line, "\"" + pairs.text(p) + "\" is no entity kind");
            }
            // Without a comma in the fourth position this was the last entry; this is the loop's
            // only way out.
            if (line.text(k + 3) != ",") break;
        }
    }

    // True only for an enemy kind, which tells checkGroup whether to go on to the spawn zones.
    bool checkEnemyKind(const ScriptLine& line, const std::string& kindName)
    {
        const EntityKind kind = entityKindFromName(kindName);
        if (kind == 0) return false; // said by the name scan
        if ((kind & kCategoryEnemy) == 0) {
            addLine(line, "\"" + kindName + "\" is no enemy");
            return false;
        }
        return true;
    }

    void checkSpawnZone(const ScriptLine& line, const std::string& zoneName, const EnemyParams& params)
    {
        const Solid* zone = findSolid(world_, zoneName);
        if (!zone || zone->typeId() != kSolidSpawnZone) {
            // A zone is visited once for each enemy kind of its entry, so a wrong name would be
            // said again for each. The key joins name and source line, as in "left@12", so the
            // same mistake on another line is still reported.
            if (reportedZones_.insert(zoneName + "@" + std::to_string(line.sourceLine)).second)
                addLine(line, "\"" + zoneName + "\" names no spawn zone");
            return;
        }
        const Rect r = zone->rect();
        // An enemy 40 units wide needs a zone of at least 56. The floor is asked about only when
        // the width is enough, and not for flying kinds.
        if (r.w < float(params.width) + kSpawnMargin)
            addLine(line, "spawn zone \"" + zoneName + "\" is " + std::to_string(int(r.w)) + " wide, narrower than " +
                              std::to_string(params.width) + " + 16 for its enemies");
        else if (!params.flying && !floorUnder(r.centre().x, r))
            addLine(line, "spawn zone \"" + zoneName + "\" reaches no floor for ground enemies");
    }

    // "run" lines carried out before any wait of their block start their
    // blocks in the same step: a chain of them back to the first block would
    // start runners without end.
    void checkRunCycles()
    {
        std::map<std::string, std::vector<std::pair<std::string, size_t>>> runs; // block -> (run target, line)
        const LevelScript& script = level_.script;
        for (const auto& [name, block] : blocks_) {
            for (size_t j = block.header + 1; j <= block.last && j < script.size(); ++j) {
                const std::string word = script[j].text(0);
                // Lines after the first wait run in a later step, so a loop that passes through a
                // wait is no endless start and must not be followed.
                if (word == "wait") break;
                // Targets without a block are left out: they lead nowhere, and checkScript has
                // reported them.
                if (word == "run" && blocks_.count(script[j].text(1))) runs[name].push_back({script[j].text(1), j});
            }
        }
        // A search from every block for a way back to itself. If a runs b and b runs a, both are
        // reported; a block that runs a without being on the loop is not, since seen ends its
        // search once the blocks it reaches are used up.
        for (const auto& [name, block] : blocks_) {
            std::set<std::string>    seen;
            std::vector<std::string> todo{name};
            bool                     cycle = false;
            while (!todo.empty() && !cycle) {
                const std::string at = todo.back();
                todo.pop_back();
                // Indexing with [] adds an empty list for a block without runs, which simply ends
                // that branch.
                for (const auto& [target, line] : runs[at]) {
                    if (target == name) cycle = true;
                    else if (seen.insert(target).second) todo.push_back(target);
                }
            }
            if (cycle)
                addLine(script[block.header], "\"run\" lines lead back to block \"" + name +
                                                  "\" in one step: runners without end");
        }
    }

    // ---- boss levels

    void checkBoss()
    {
        const std::string& id = level_.name;
        // The length is compared first because the subtraction is unsigned and would wrap for a
        // shorter id. In "world2_boss" the suffix is 5 of 11 characters, so the comparison starts
        // at 6.
        if (id.size() < std::char_traits<char>::length(kBossSuffix) ||
            id.compare(id.size() - std::char_traits<char>::length(kBossSuffix), std::string::npos, kBossSuffix) != 0)
            return;
        bool arenaBoss = false;
        for (Solid* solid : solidsOfKind(world_, kSolidStageZone)) {
            const StageInfo& info = static_cast<StageZone*>(solid)->info;
            // Both properties must belong to the same stage; an arena and a separate boss stage do
            // not make up for each other.
            if (info.bossStage && info.stageType == kStageArena) arenaBoss = true;
        }
        if (!arenaBoss) add("level", "a boss level without an arena stage with \"bossStage\"");
        const int32_t world = level_.properties.getInt("worldIndex", 0);
        int32_t       bosses = 0;
        for (const PropertyMap& map : level_.entities) {
            if (map.getString("type", "") != "boss") continue;
            ++bosses;
            // A missing "bossIndex" reads as 0, as does a missing "worldIndex", so leaving both
            // out agrees.
            const int32_t index = map.getInt("bossIndex", 0);
            if (index != world)
                add("entity " + map.getString("name", "(no name)"),
                    "\"bossIndex\" " + std::to_string(index) + " is not the world's " + std::to_string(world));
        }
        // Counts the entities of type "boss", even those with the wrong index, so none and two are
        // both reported.
        if (bosses != 1) add("level", std::to_string(bosses) + " \"boss\" entities, the level needs one");
        for (int32_t phase = 0; phase < 2; ++phase) {
            // For world 2 the two names are "boss2_phase0" and "boss2_phase1"; both blocks must
            // exist in the script.
            const std::string block = "boss" + std::to_string(world) + "_phase" + std::to_string(phase);
            if (!blocks_.count(block)) add("level", "no script block \"" + block + "\" for the boss to start");
        }
    }

    // ---- the score table

    void checkScores()
    {
        bool found = false;
        // Looks for the level's name in the first column and stops at the first row that has it.
        for (int32_t row = kFirstScoreRow; row < scores_.rowCount() && !found; ++row) found = scores_.cellAt(0, row) == level_.name;
        if (!found) {
            add("level_score.dat", "no row for the level");
            // Without a row there are no thresholds of this level to compare, so the tests below
            // would judge values that are not its own.
            return;
        }
        const LevelScoreData data = findLevelScoreData(scores_, level_.name);
        if (data.thresholds[0] == 0) add("level_score.dat", "an S threshold of 0 grades every result X");
        // Each threshold must be strictly below the one before it: 900, 700, 700 is reported
        // because the last two are equal. One finding is enough for the whole row, hence the
        // break.
        for (size_t i = 1; i < data.thresholds.size(); ++i)
            if (data.thresholds[i] >= data.thresholds[i - 1]) {
                add("level_score.dat", "thresholds do not fall from S to C");
                break;
            }
    }

    const LevelData&             level_;
    const DataTable&             scores_;
    std::vector<PropertyRead>    reads_; // filled while the world is built: before it
    std::unique_ptr<GameWorld>   worldOwner_;
    GameWorld&                   world_;
    // The first block of each name, by name; filled by findBlocks and only read afterwards.
    std::map<std::string, Block> blocks_;
    std::set<std::string>        reportedZones_;
    std::vector<Finding>         findings_;
};

} // namespace

std::vector<Finding> checkLevel(const LevelData& level, const DataTable& scores) { return Checker(level, scores).run(); }

// Takes the score table from the asset store when there is one. Without a store it falls back on
// an empty table, which is static so that the reference passed on stays valid.
std::vector<Finding> checkLevel(const LevelData& level)
{
    static const DataTable kEmpty;
    return checkLevel(level, theAssetStore ? theAssetStore->levelScoreTable() : kEmpty);
}

// Takes the path with or without ".xml" and reads two files of the same base name.
// "data/levels/w1.xml" and "data/levels/w1" both give the id "w1" and load "data/levels/w1.xml"
// and "data/levels/w1.txt".
LevelData readLevelFile(const std::string& xmlPath)
{
    const size_t      slash = xmlPath.find_last_of('/');
    const std::string file  = slash == std::string::npos ? xmlPath : xmlPath.substr(slash + 1);
    // The id becomes the level's name, which the score row and the boss suffix are matched
    // against, so renaming the file changes what is checked. The size test keeps a bare ".xml"
    // from turning into an empty id.
    const std::string id    = file.size() > 4 && file.compare(file.size() - 4, 4, ".xml") == 0 ? file.substr(0, file.size() - 4) : file;
    const std::string base  = xmlPath.size() > 4 && xmlPath.compare(xmlPath.size() - 4, 4, ".xml") == 0
                                  ? xmlPath.substr(0, xmlPath.size() - 4)
                                  : xmlPath;
    return parseLevelData(id, readFileToString(base + ".xml"), readFileToString(base + ".txt"));
}

std::string formatFinding(const Finding& finding) { return finding.level + ": " + finding.where + ": " + finding.message; }

} // namespace levelcheck
