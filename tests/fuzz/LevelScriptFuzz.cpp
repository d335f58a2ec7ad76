// A level script run in the sample level 1_1 (its XML as shipped): parsed by
// the level's loader and interpreted by its world for a few hundred steps of
// scripted play, drawn every tenth step.

#include <string>

#include "game/level/LevelData.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kScriptPlaySteps = 300; // five seconds of play

int fuzzLevelScript(const uint8_t* data, size_t size)
{
    static const std::string xml = fuzzing::readSampleFile("levels/1_1.xml");
    const uint32_t           seed = fuzzing::seedOf(data, size);
    fuzzing::FuzzGame        game(seed);
    game.playLevel(parseLevelData("1_1", xml, std::string(reinterpret_cast<const char*>(data), size)), seed, kScriptPlaySteps);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("level_script", fuzzLevelScript)
