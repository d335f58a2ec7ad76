// The level-score table as the store loads it ("/level_score.dat"), used where
// the game reads it: the HUD's next grade while the sample level 1_1 is
// played, then the level's clear, the result and its grade on the level-clear
// tally, drawn every fifth step and confirmed at its end.

#include <GLFW/glfw3.h>

#include "engine/app/ViewStack.h"
#include "game/level/LevelData.h"
#include "game/screens/GameView.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kScorePlaySteps = 120;  // two seconds of play before the clear
constexpr int kTallySteps = 540; // the tally's rows all in
constexpr int kLeaveSteps = 60;  // after the confirm
constexpr int kScoreDrawEvery = 5;    // steps

int fuzzScoreTable(const uint8_t* data, size_t size)
{
    static const LevelData level = fuzzing::sampleLevel("1_1");
    const fuzzing::DataFileInPlace table("level_score.dat", data, size);
    const uint32_t                 seed = fuzzing::seedOf(data, size);
    fuzzing::FuzzGame              game(seed);
    GameView* const                view = game.playLevel(level, seed, kScorePlaySteps, kScoreDrawEvery);
    if (!view) return 0;
    if (game.views().top() != view) return 0; // lost meanwhile
    view->onLevelWon();
    game.step(kTallySteps, kScoreDrawEvery);
    game.press(GLFW_KEY_ENTER);
    game.step(kLeaveSteps, kScoreDrawEvery);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("score_table", fuzzScoreTable)
