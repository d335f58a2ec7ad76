/*
 * Draws the random gap, in steps, between two spawns from a half-open range.
 */
#include "game/world/WaveState.h"

#include "engine/core/Random.h"

namespace {

constexpr int32_t kSpawnDelayMin = 9;  // steps
constexpr int32_t kSpawnDelayEnd = 18; // exclusive

} // namespace

int32_t randomSpawnDelay() { return randomInt(kSpawnDelayMin, kSpawnDelayEnd); }
