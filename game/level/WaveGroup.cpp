/*
 * Turns the add lines of a level script into wave groups and puts their batches into the world.
 * parseWaveGroup picks the class from the line's first word, and the constructor works out the
 * threat of one batch, so a wave can weigh a group before it spawns. Later the wave calls spawn
 * with the id for the enemies and lowers `remaining` itself, as spawn leaves it alone. Without a
 * world no group spawns anything.
 */
#include "game/level/WaveGroup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/enemies/EnemyParams.h"
#include "game/level/GameWorld.h"
#include "game/level/LevelScript.h"
#include "game/level/WaveState.h"
#include "game/objects/SpawnPattern.h"

namespace {

constexpr int32_t kKeepTogetherTries = 10;
constexpr float   kProbeSquare       = 8.0f; // world units around each spawn point of a kept-together batch

const std::string& levelName(const GameWorld* world)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::string kNone = "(no level)";
    return world && !world->levelData().name.empty() ? world->levelData().name : kNone;
}

// A number of the script cut to 0..max, logged when it had to be cut.
int32_t cutNumber(int32_t value, int32_t max, const char* what, const GameWorld* world)
{
    // With a max of 100, 250 becomes 100 and -3 becomes 0; a repeat of 0 makes a group that has no
    // batch to spawn.
    const int32_t cut = std::clamp(value, 0, max);
    if (cut != value)
        logError("Level %s: wave %s %d cut to %d", levelName(world).c_str(), what, value, cut);
    return cut;
}

// Item k of the line: a list of "count kind" pairs; item k + 2: a zone or a
// list of zones.
WaveEntry readEntry(const ScriptLine& line, int32_t k, const GameWorld* world)
{
    WaveEntry entry;
    if (line.isList(k)) {
        const ScriptLine& pairs = line.listAt(k);
        // A count without a kind after it is dropped. Both lists grow together, since the threat
        // sum and spawn index `counts` by the position in `kinds`.
        for (int32_t i = 0; i + 1 < pairs.size(); i += 2) {
            entry.counts.push_back(cutNumber(pairs.intAt(i), kMaxWaveCount, "count", world));
            entry.kinds.push_back(entityKindFromName(pairs.text(i + 1)));
        }
    }
    if (line.isList(k + 2)) {
        const ScriptLine& zones = line.listAt(k + 2);
        for (int32_t i = 0; i < zones.size(); ++i) entry.zones.push_back(zones.text(i));
    } else if (k + 2 < line.size()) {
        entry.zones.push_back(line.text(k + 2));
    }
    return entry;
}

} // namespace

float kindThreat(EntityKind kind)
{
    // Tested first, so that enemy parameters are loaded for enemy kinds only.
    if ((kind & kCategoryEnemy) == 0) return 0.0f;
    return threatOfWeight(loadEnemyParams(kind).weight);
}

WaveGroup::WaveGroup(GameWorld* world, int32_t repeat) : remaining(repeat), repeat(repeat), world_(world) {}

// ---- kinds and counts in spawn zones

WaveGroupBasic::WaveGroupBasic(GameWorld* world, int32_t repeat, std::vector<WaveEntry> entries, bool keepTogether)
    : WaveGroup(world, repeat), entries_(std::move(entries)), keepTogether_(keepTogether)
{
    // Three enemies of threat 1.25 and one of threat 8 make a batch of 11.75.
    for (const WaveEntry& entry : entries_)
        for (size_t i = 0; i < entry.kinds.size(); ++i) batchThreat_ += float(entry.counts[i]) * kindThreat(entry.kinds[i]);
}

void WaveGroupBasic::spawn(int32_t groupId)
{
    if (!world_) return;
    // Runs on through all entries and kinds: the first enemy gets 0, each later one the sum of the
    // random delays drawn so far.
    int32_t delay = 0;
    bool    first = true;
    Rect    bounds;
    for (const WaveEntry& entry : entries_) {
        for (size_t i = 0; i < entry.kinds.size(); ++i) {
            const std::string kindName = entityKindName(entry.kinds[i]);
            for (int32_t n = 0; n < entry.counts[i]; ++n) {
                std::optional<Vec2> p;
                if (keepTogether_) {
                    // Try a few places; keep the first that leaves the batch
                    // narrow enough, else take the last one tried.
                    bool placed = false;
                    Rect square;
                    for (int32_t attempt = 0; attempt < kKeepTogetherTries && !placed; ++attempt) {
                        p = world_->spawnPosition(kindName, entry.zones);
                        // No position came back, so `p` is empty and the enemy is skipped below
                        // without adding to the delay.
                        if (!p) break;
                        square        = Rect::centredSquare(*p, kProbeSquare);
                        // Only the width of the box around the batch is tested, so enemies may lie
                        // far apart in height. The first enemy has no box to join yet.
                        const Rect u  = first ? square : Rect::united(bounds, square);
                        if (u.w < kKeepTogetherWidth) {
                            bounds = u;
                            placed = true;
                        }
                    }
                    // All tries were too wide: the enemy still spawns at the last place, and the
                    // box starts again there, so later enemies gather around it.
                    if (p && !placed) bounds = square;
                } else {
                    p = world_->spawnPosition(kindName, entry.zones);
                }
                if (!p) continue; // no zone of that name: logged by spawnPosition
                world_->spawnEnemy(entry.kinds[i], *p, groupId, delay);
                delay += randomSpawnDelay();
                first = false;
            }
        }
    }
}

// ---- enemy sets

WaveGroupSet::WaveGroupSet(GameWorld* world, int32_t repeat, std::string setName)
    : WaveGroup(world, repeat), setName_(std::move(setName))
{
    if (!world_) return;
    const auto& sets = world_->levelData().enemySets;
    const auto  it   = sets.find(setName_);
    // An unknown set leaves the batch threat at 0.
    if (it == sets.end()) return;
    for (const PropertyMap& member : it->second) batchThreat_ += kindThreat(entityKindFromName(member.getString("type", "")));
}

void WaveGroupSet::spawn(int32_t groupId)
{
    if (world_) world_->spawnEnemySet(setName_, groupId);
}

// ---- spawn patterns

WaveGroupPattern::WaveGroupPattern(GameWorld* world, int32_t repeat, const std::string& patternName, EntityKind kind)
    : WaveGroup(world, repeat), kind_(kind)
{
    if (!world_) return;
    // The name may belong to an entity of another class; the cast then gives null and the group
    // stays empty with threat 0.
    auto* pattern = dynamic_cast<SpawnPattern*>(world_->findEntityByName(patternName));
    if (!pattern) return;
    pattern_     = EntityRef::to(pattern);
    batchThreat_ = float(pattern->pointCount()) * kindThreat(kind_);
}

void WaveGroupPattern::spawn(int32_t groupId)
{
    // The static cast is enough because the constructor stores nothing but a SpawnPattern in the
    // reference.
    if (auto* pattern = static_cast<SpawnPattern*>(pattern_.get())) pattern->spawnWave(kind_, groupId);
}

// ---- the script's add lines

std::unique_ptr<WaveGroup> parseWaveGroup(const ScriptLine& line, GameWorld* world)
{
    const std::string command = line.text(0);
    const int32_t     repeat  = cutNumber(line.namedInt("repeat", 1), kMaxWaveRepeat, "repeat", world);
    if (command == "add" || command == "add_group") {
        std::vector<WaveEntry> entries;
        // An entry takes four items: the pairs at k, the zones at k + 2 and a comma at k + 3 if
        // another follows. The first list is item 1, the second item 5.
        for (int32_t k = 1;; k += 4) {
            entries.push_back(readEntry(line, k, world));
            if (line.text(k + 3) != ",") break;
        }
        return std::make_unique<WaveGroupBasic>(world, repeat, std::move(entries), command == "add_group");
    }
    if (command == "add_set") return std::make_unique<WaveGroupSet>(world, repeat, line.text(1));
    if (command == "add_pattern")
        return std::make_unique<WaveGroupPattern>(world, repeat, line.text(1), entityKindFromName(line.text(2)));
    return nullptr;
}
