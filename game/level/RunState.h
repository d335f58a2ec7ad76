#pragma once
// What carries one run through a level: the stage to start at, lives and
// continues, the counters the results and achievements read, the score and
// super meter, one ComboFlags per cleared arena stage and the flags the level
// script keeps. A retry builds a new world from a copy (GameWorld::retryRunState).
// Also the small records the world keeps: tutorial tips and spawn reservations
// (the per-stage combo flags: game/world/ComboFlags.h).

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Rect.h"
#include "game/world/ComboFlags.h"

inline constexpr int32_t kStartingLives = 5;

struct RunState {
    std::string                    stageName;           // empty: the level's first stage
    bool                           firstAttempt = true; // cleared once the intro has begun and on retries
    int32_t                        lives        = kStartingLives;
    int32_t                        continues    = 0;
    int32_t                        hitsTaken    = 0;
    int32_t                        activeFrames = 0; // steps in the Active state
    int64_t                        score        = 0;
    int32_t                        superMeter   = 0;
    std::vector<ComboFlags>        stageFlags; // one per cleared arena stage
    std::map<std::string, uint8_t> scriptFlags;
    int32_t                        bulletsEaten = 0;
    int32_t                        jumps        = 0;
    int32_t                        attacks      = 0;
};

// One of the 17 tutorial prompts the level script shows (the HUD fades them in
// and out by the step counters).
struct TipRecord {
    bool    shown       = false;
    bool    done        = false;
    bool    hidden      = false;
    int32_t shownSteps  = 0;
    int32_t hiddenSteps = 0;
};

inline constexpr int32_t kTipCount = 17;

// The area of an enemy that was just spawned, kept for a while so that the
// next spawns keep away from it.
struct SpawnReservation {
    Rect  area;
    float threat = 0.0f;
    float life   = 1.0f; // falls by 0.4 per second
};
