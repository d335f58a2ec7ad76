// A HUD layout as the store loads it from "/gfx/hud", then drawn by the game:
// the player's HUD and the enemies' health bars of every weight class in the
// arena, played and drawn every fifth step on the recording device. The input
// is the layout's name (one of the shipped ones; another name picks one by
// its hash), a line break and its XML.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "game/level/LevelData.h"
#include "tests/fuzz/FuzzGame.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

constexpr int kHudPlaySteps = 240; // four seconds of play
constexpr int kHudDrawEvery = 5;   // steps

int fuzzHudLayout(const uint8_t* data, size_t size)
{
    static const std::vector<std::string> names = listDirectory(fuzzing::sampleDataPath() + "/gfx/hud", "xml");
    if (names.empty()) return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const size_t      nameEnd = input.find('\n');
    std::string       name = input.substr(0, nameEnd) + ".xml";
    if (std::find(names.begin(), names.end(), name) == names.end())
        name = names[fuzzing::seedOf(data, nameEnd == std::string::npos ? size : nameEnd) % names.size()];
    const size_t body = nameEnd == std::string::npos ? size : nameEnd + 1;

    const fuzzing::DataFileInPlace layout("gfx/hud/" + name, data + body, size - body);
    const uint32_t                 seed = fuzzing::seedOf(data, size);
    fuzzing::FuzzGame              game(seed);
    game.playLevel(fuzzing::arenaLevel(), seed, kHudPlaySteps, kHudDrawEvery);
    return 0;
}

} // namespace

QV_FUZZ_TARGET("hud_layout", fuzzHudLayout)
