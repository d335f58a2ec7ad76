#pragma once
// Waves: the batches of enemies a level-script runner spawns. The wave code
// comes with the level-script interpreter; until then the world holds no
// waves, and a wave reports itself done with no live threat.

#include <cstdint>

class WaveState {
public:
    virtual ~WaveState() = default;
    bool  isDone() const { return true; }
    float liveThreat() const { return 0.0f; }
};

// Steps between two enemies of one batch: 9 to 17.
int32_t randomSpawnDelay();
