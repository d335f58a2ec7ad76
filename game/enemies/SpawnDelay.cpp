/*
 * Takes a raw random number's remainder by 9 and adds 9: 20 gives 11.
 */
#include "game/enemies/SpawnDelay.h"

#include "engine/core/Random.h"

namespace {

constexpr int32_t kSpawnDelayMin  = 9; // steps
constexpr int32_t kSpawnDelaySpan = 9; // 9 + 0..8

} // namespace

int32_t randomSpawnDelay() { return kSpawnDelayMin + randomRaw() % kSpawnDelaySpan; }
