#pragma once
// Wave groups: the batches of enemies a level-script "add" line puts into a
// runner's wave (WaveState). A group spawns one batch each time its wave lets
// it, `repeat` times in all. Three kinds: a list of kinds and counts placed in
// named spawn zones (WaveGroupBasic), one of the level file's enemy sets
// (WaveGroupSet), and a spawn pattern entity of the level (WaveGroupPattern).
//
// A group knows the threat of one batch (the weight classes of its enemies)
// from the moment it is made; the wave counts in that measure. Names that
// resolve to nothing spawn nothing and weigh nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/world/EntityKind.h"
#include "game/world/EntityList.h"

class GameWorld;
struct ScriptLine;

// The most enemies of one kind in one batch, and the most batches of one
// line; larger numbers in a script are cut (and logged) so that a typo cannot
// flood the level.
inline constexpr int32_t kMaxWaveCount  = 100;
inline constexpr int32_t kMaxWaveRepeat = 100;

// A batch must stay narrower than this when its group keeps it together.
inline constexpr float kKeepTogetherWidth = 240.0f; // world units

class WaveGroup {
public:
    WaveGroup(GameWorld* world, int32_t repeat);
    virtual ~WaveGroup() = default;

    // Spawns one batch, each enemy tagged with the group id.
    virtual void  spawn(int32_t groupId) = 0;
    // The threat of one batch.
    virtual float threat() const = 0;

    // One batch only (random blocks split repeated lines into single groups).
    void setSingle() { repeat = remaining = 1; }

    int32_t remaining; // batches left
    int32_t repeat;

protected:
    GameWorld* world_; // not owned
};

// One "count kind" list with the zones its enemies spawn in.
struct WaveEntry {
    std::vector<EntityKind>  kinds;
    std::vector<int32_t>     counts; // one per kind
    std::vector<std::string> zones;  // spawn-zone names
};

class WaveGroupBasic : public WaveGroup {
public:
    WaveGroupBasic(GameWorld* world, int32_t repeat, std::vector<WaveEntry> entries, bool keepTogether);

    void  spawn(int32_t groupId) override;
    float threat() const override { return batchThreat_; }

    const std::vector<WaveEntry>& entries() const { return entries_; }
    bool                          keepTogether() const { return keepTogether_; }

private:
    std::vector<WaveEntry> entries_;
    bool                   keepTogether_;
    float                  batchThreat_ = 0.0f;
};

// A named enemy set of the level file, every member at its stored place.
class WaveGroupSet : public WaveGroup {
public:
    WaveGroupSet(GameWorld* world, int32_t repeat, std::string setName);

    void  spawn(int32_t groupId) override;
    float threat() const override { return batchThreat_; }

    const std::string& setName() const { return setName_; }

private:
    std::string setName_;
    float       batchThreat_ = 0.0f;
};

// One enemy of a kind at every point of a spawn pattern placed in the level.
class WaveGroupPattern : public WaveGroup {
public:
    // The pattern is looked up by name once, here.
    WaveGroupPattern(GameWorld* world, int32_t repeat, const std::string& patternName, EntityKind kind);

    void  spawn(int32_t groupId) override;
    float threat() const override { return batchThreat_; }

    bool hasPattern() const { return pattern_.set; }

private:
    EntityRef  pattern_;
    EntityKind kind_;
    float      batchThreat_ = 0.0f;
};

// The group of an "add", "add_group", "add_set" or "add_pattern" line; null
// for any other line. The repeat count is the line's "repeat:" (1 without).
std::unique_ptr<WaveGroup> parseWaveGroup(const ScriptLine& line, GameWorld* world);

// The threat of one enemy of the kind at full health (0 for a kind that is no enemy).
float kindThreat(EntityKind kind);
