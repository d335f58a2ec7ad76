#pragma once
// A whole level played by the autopilot, headless: the game's application
// runs without window or sound (so the tutorial and ability views the level
// opens come up on its view stack and are confirmed, the world standing still
// under them as in the game), the random numbers start from one seed, and
// after a lost life the next try is built from the world's retry run state
// while lives last, as the game's lose view does.
//
// A try that is not won leaves a Standstill: the stage and the place where it
// ended and what held that stage (the script's waits, enemies, the scroll,
// the exit), with what the pilot last went for. With a stage budget a try
// that spends that many steps in one stage ends there, held.
//
// theAssetStore must hold the tables (AssetStore::loadData). The save data in
// use (currentSaveData) is swapped for the run's own and handed back after it
// with what the run did to it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Vec2.h"
#include "game/level/LevelResult.h"
#include "game/level/RunState.h"
#include "tools/autopilot/Autopilot.h"

class GameWorld;
class SaveData;
struct LevelData;

namespace autopilot {

inline constexpr float   kStep           = 1.0f / 60.0f; // seconds of one world step
inline constexpr int32_t kStepsPerMinute = 3600;
inline constexpr uint32_t kPlaySeed      = 1234; // the random numbers of every play start here

// What a caller adds to a play: input in place of the pilot's, and a look at
// the world after each step.
struct PlayHooks {
    Autopilot::Override                   input;
    std::function<void(GameWorld& world)> afterStep;
};

struct PlayOptions {
    const SaveData* save = nullptr; // the save data to start from; null: a new one
    RunState        start;          // the first try's (a retry state plays from its stage's spawn)
    int32_t         maxStepsPerTry = 4 * kStepsPerMinute;
    int32_t         stageBudget    = 0; // steps a try may spend in one stage; 0: no limit
    PlayHooks       hooks;
};

enum class TryEnd {
    Lost,       // the player's life was lost (or the level went to game over)
    Held,       // the stage budget ran out
    OutOfSteps, // maxStepsPerTry ran out
};

// Where a try that was not won ended.
struct Standstill {
    TryEnd                   how = TryEnd::Lost;
    std::string              stage;          // the stage it ended in
    int32_t                  stageSteps = 0; // steps it spent there
    bool                     hasPlace   = false;
    Vec2                     place;          // the player's last position
    Rect                     stageRect;      // the stage's zone
    std::vector<std::string> holds;          // what kept the stage from letting the player on (when it was lost, then)
    std::string              sight;          // what the pilot last went for (past the dashes and dodges of the moment)
};

struct Playthrough {
    bool                    won      = false;
    int32_t                 attempts = 0;
    int32_t                 steps    = 0; // every try's steps together
    LevelResult             result;       // of the winning try
    std::vector<Standstill> stops;        // each try that was not won, in order
};

// Plays the level until it is won, the lives are gone or a try ends otherwise
// than by a lost life.
Playthrough playLevel(const LevelData& level, const PlayOptions& options = {});

// What keeps the world's current stage from letting the player on, in words:
// each script wait that holds ("script line 12 \"wait player_enter gate\""),
// the enemies left (the nearest to the place named), the scroll, or the open
// exit not yet taken. After a lost life, as the script stood then.
std::vector<std::string> describeHolds(const GameWorld& world, Vec2 place);

} // namespace autopilot
