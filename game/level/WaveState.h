#pragma once
// One wave: the groups a level-script runner has added (its "add" lines),
// spawned one batch at a time. Every step of the script the world lets each
// unfinished wave spawn its next group once the previous batch has had its
// time (the group's speed) or the wave's live enemies are worth less than
// `minWeight`, as long as the live enemies of all waves stay under the world's
// threat ceiling (`GameWorld::maxWeight`, 0 for none). Groups spawn strictly
// in the order added: one that does not fit holds back those after it.
//
// Threat is the measure throughout: an enemy's weight class gives its threat
// (1, 1.25, 3, 8), scaled by the hit points it has left. "wait wave p" waits
// until p percent of the wave's threat is destroyed, counted from the previous
// target (so two waits of 50 wait for 50 % and then 75 %).
//
// Made by GameWorld::startScript and kept until the world ends, also after its
// runner finished; groups added to a done wave make it active again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/enemies/SpawnDelay.h"
#include "game/level/WaveGroup.h"

class GameWorld;

// Spawn speeds: seconds between two group spawns of a wave.
inline constexpr int32_t kSpeedVerySlow = 0; // 8 s
inline constexpr int32_t kSpeedSlow     = 1; // 4 s
inline constexpr int32_t kSpeedNormal   = 2; // 1 s
inline constexpr int32_t kSpeedFast     = 3; // 0.5 s
inline constexpr int32_t kSpeedVeryFast = 4; // 0.1 s
inline constexpr int32_t kSpeedInstant  = 5; // 0 s

// What every wave of one step measures: the live threat of all waves (taken
// once per step) and the world's ceiling.
struct WaveValues {
    float live    = 0.0f;
    float ceiling = 0.0f;
};

class WaveState {
public:
    WaveState(GameWorld* world, std::string name, int32_t waveIndex);
    ~WaveState();
    WaveState(const WaveState&) = delete;
    WaveState& operator=(const WaveState&) = delete;

    // Takes the group; it spawns at the wave's current speed.
    void    addGroup(std::unique_ptr<WaveGroup> group);
    // The remaining threat of the wave's enemies in play.
    float   liveThreat() const;
    // Every batch of every group, at full health.
    float   totalThreat() const;
    // No batch left to spawn and none of the wave's enemies in play.
    bool    isDone() const;
    // The group that may spawn next, or -1.
    int32_t nextGroup(WaveValues values) const;
    bool    canSpawn(WaveValues values) const;
    // Counts down the cooldown and spawns the next group when it may; true
    // when a group was spawned.
    bool    advance(WaveValues values, float dt);
    // Starts a wait for p percent (a pending wait keeps its target).
    void    setTargetPercent(int32_t percent);
    // The pending wait is reached; clears it when so.
    bool    targetReached();

    // The id that tags the enemies of group g of the wave with index w.
    static int32_t groupId(int32_t waveIndex, int32_t group) { return 1000 * (waveIndex + 1) + group; }

    const std::string& name() const { return name_; }
    int32_t            waveIndex() const { return waveIndex_; }
    float              minWeight = 1.0f;           // below this live threat the cooldown is skipped
    int32_t            speed     = kSpeedNormal;  // given to each group added while it holds
    const std::vector<std::unique_ptr<WaveGroup>>& groups() const { return groups_; }
    const std::vector<int32_t>& groupSpeeds() const { return groupSpeeds_; }
    int32_t            targetPercent() const { return targetPercent_; }
    float              targetThreat() const { return targetThreat_; }
    float              cooldown() const { return cooldown_; }
    float              spawnedThreat() const { return spawnedThreat_; }

private:
    std::string                             name_;
    GameWorld*                              world_; // not owned
    int32_t                                 waveIndex_;
    std::vector<std::unique_ptr<WaveGroup>> groups_;
    std::vector<int32_t>                    groupSpeeds_;
    int32_t                                 targetPercent_ = 0;
    float                                   targetThreat_  = 0.0f;
    float                                   cooldown_      = 0.0f; // seconds
    float                                   spawnedThreat_ = 0.0f;
};

// "vslow", "slow", "normal", "fast", "vfast", "instant" give 0..5; anything
// else (also another letter case) is normal.
int32_t speedFromName(const std::string& name);
// The name of a speed index; empty outside 0..5.
std::string speedName(int32_t speed);
// Seconds between two spawns at a speed; 0 for an index outside 0..5.
float   speedDelay(int32_t speed);
