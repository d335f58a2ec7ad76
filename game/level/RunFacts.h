#pragma once
// What the achievements read of a level run, every full step of it.

#include <cstdint>
#include <string>
#include <vector>

// What the achievement checks read of a level run; the running level fills it from its run
// state and its player.
struct RunFacts {
    std::string       levelId;
    bool              hasPlayer = false;
    int32_t           hitChain = 0;     // hits in the player's running chain, 0 when none runs
    int32_t           bulletsEaten = 0; // enemy bullets absorbed by the player's attacks
    int32_t           jumps = 0;
    int32_t           attacks = 0;
    std::vector<bool> perfectStages;    // per cleared arena stage: cleared as one unbroken combo
};
