#pragma once
// The level checker's scroll: how far the window of a scrolling stage can
// get, and the no-scroll and camera zones that can never act or that hold
// the scroll for good.
//
// A scrolling stage's window keeps its left edge 0.3 of the view behind the
// player, never moves back, and stops at the stage's right edge less the
// view; the player is kept inside the view. A no-scroll zone holds the window
// while it straddles the window's left edge (GameWorld::noScrollZoneAllows):
// the window waits until the player pushes the edge past the zone's right
// side, which a player kept in the view can do only while the zone is
// narrower than the view less the lead. Enemies behind the lead hold it too,
// but only until they are down, so the scroll here assumes they are.

#include <string>
#include <vector>

#include "tools/levelcheck/LevelCheck.h"

class GameWorld;
class Solid;
class StageZone;

namespace levelcheck {

struct ScrollReach {
    float        viewWidth = 0.0f; // world units the view spans
    float        lastLeft = 0.0f;  // the window's left edge at its furthest
    float        endLeft = 0.0f;   // where it would stop: the stage's right edge less the view
    const Solid* holder = nullptr; // the no-scroll zone that holds it short of endLeft, if one does

    // The furthest right the player's box gets in the stage before it is clear.
    float playerRight() const { return lastLeft + viewWidth; }
};

// Whether the stage scrolls (a basic stage with "scrolling").
bool        isScrolling(const StageZone& stage);
ScrollReach scrollReach(const GameWorld& world, const StageZone& stage);

// Findings on the no-scroll zones (one that never acts, one that holds a
// stage's scroll for good) and on the camera zones that lie in no stage.
std::vector<Finding> checkScrollZones(const std::string& levelName, const GameWorld& world);

} // namespace levelcheck
