// The enemy table as the store loads it ("/enemy.dat"), used in play: every
// enemy kind built from its column fights the player in the arena for a few
// hundred steps of scripted play, drawn every tenth step.

#include "game/level/LevelData.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kEnemyTablePlaySteps = 480; // eight seconds: all three of the arena's waves fight for two

int fuzzEnemyTable(const uint8_t* data, size_t size)
{
    const fuzzing::DataFileInPlace table("enemy.dat", data, size);
    const uint32_t                 seed = fuzzing::seedOf(data, size);
    fuzzing::FuzzGame              game(seed);
    game.playLevel(fuzzing::arenaLevel(), seed, kEnemyTablePlaySteps);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("enemy_table", fuzzEnemyTable)
