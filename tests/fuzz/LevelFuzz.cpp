// A level file with its script, as a level start reads them: parsed, built
// into a world by the game's own loading view and game view, and played a few
// hundred steps with scripted input, drawn every tenth step. The input is the
// level id, a line break, the level's XML, a zero byte and the script.

#include <string>

#include "game/level/LevelData.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr size_t kLongestId = 64;    // bytes; a level id is a short name
constexpr int    kLevelPlaySteps = 300;   // five seconds of play

int fuzzLevel(const uint8_t* data, size_t size)
{
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t      idEnd = input.find('\n');
    if (idEnd == std::string::npos || idEnd > kLongestId) return 0;
    const size_t      xmlEnd = input.find('\0', idEnd + 1);
    const std::string xml = input.substr(idEnd + 1, xmlEnd == std::string::npos ? std::string::npos : xmlEnd - idEnd - 1);
    const std::string script = xmlEnd == std::string::npos ? std::string() : input.substr(xmlEnd + 1);

    const uint32_t     seed = fuzzing::seedOf(data, size);
    fuzzing::FuzzGame  game(seed);
    LevelData          level = parseLevelData(input.substr(0, idEnd), xml, script);
    game.playLevel(level, seed, kLevelPlaySteps);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("level", fuzzLevel)
