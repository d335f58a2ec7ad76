#pragma once
// Whether a level can be finished, from its start and from every retry: the
// level checker's reasoning over the stages' geometry and the script's waits.
//
// From the first stage's spawn, and from the spawn of every stage a
// checkpoint marks, the reach (Reach.h) follows the player through each stage
// as it stands while the stage is fought (held inside the stage, or inside
// the scroll's furthest view: ScrollCheck.h), checks what the stage's waits
// need there (a zone entered, the stage's ability pickup taken, a tip's
// action: a one-way platform to drop through, an enemy to dash through, a
// shot to eat), then opens the stage's exit and looks for the places where
// the player enters the next stage, which are where that stage begins. The
// script's waits on each other (WaitGraph.h) and the no-scroll and camera
// zones are checked besides; spawns and checkpoints must stand on a floor.
//
// A finding names the wait, stage, zone, pickup or spawn and, where one
// solid alone stands in the way, that solid.

#include <vector>

#include "tools/levelcheck/LevelCheck.h"

struct LevelData;
class GameWorld;

namespace levelcheck {

std::vector<Finding> checkFinishable(const LevelData& level, const GameWorld& world);

} // namespace levelcheck
