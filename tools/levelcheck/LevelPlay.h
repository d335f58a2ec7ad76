#pragma once
// The checker's play half: a level proved finishable by playing it. The
// campaign autopilot (tools/autopilot) plays the level from its start and
// from every retry spawn (the spawn of each stage holding a checkpoint, where
// a retry begins after a lost life), each with a step budget per stage. A
// play that is held in a stage past the budget, loses every life or ends
// otherwise without a win is a finding: the stage, the place, what held the
// stage (the script line it waited on, the enemies left, the open exit) and
// what the autopilot last went for, so that the author knows where to look.
//
// It proves what the autopilot manages, no more: a finding says that this
// player could not finish from there; a level that passes is one that this
// player finishes. theAssetStore must hold the tables, as for checkLevel;
// levelcheck loads the data folder whole (AssetStore::loadAll), so that the
// rigs' bones place attack boxes and shot origins as they do in the game.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

struct LevelData;

namespace levelcheck {

// Steps one try may spend in one stage before it counts as held: five
// minutes at 60 steps a second. The autopilot's longest stages are the boss
// fights, up to about three minutes a try; no other stage takes it one.
inline constexpr int32_t kPlayStageBudget = 5 * 60 * 60;

// Where a play starts: the level's start (stage empty) or a retry spawn.
struct PlayStart {
    std::string stage;      // the stage a retry begins in; empty: the level's start
    std::string checkpoint; // the checkpoint that makes it one
};

// The level's start, then each stage along its stage chain that a retry
// begins in (one holding a checkpoint, other than the first).
std::vector<PlayStart> playStarts(const LevelData& level);
// The findings of playing the level from every start.
std::vector<Finding>   playLevel(const LevelData& level, int32_t stageBudget = kPlayStageBudget);

} // namespace levelcheck
