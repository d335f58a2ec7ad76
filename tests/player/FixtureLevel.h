#pragma once
// The player's fixture level, built by hand into an empty world: a floor with
// a ledge over a pit (walled at its far end), a one-way platform, a ceiling
// block, a 2:1 slope up to a higher floor, a rail bridge ending at a wall, and
// a second, scrolling stage; the spawn marker stands on the floor. The player
// tests, the player view tool and the step benchmark all use it.
//
//   y = -220 ceiling (500..700)
//   y = -120 platform (200..400)        slope 900..1140 up to the high floor (1140..1600), rail (1600..2200) | wall 2200
//   y =    0 floor (0..1600, down to the stage's bottom), spawn at x 100
//   y =  400 pit floor (-1200..0), wall at its left end
//   stage s1: x -1200..2400; stage s2 (scrolling): x 2400..6400, its floor at y 0

#include <memory>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "game/level/GameWorld.h"
#include "game/objects/Rail.h"
#include "game/player/PlayerSpawn.h"
#include "game/world/Solid.h"
#include "game/world/StageInfo.h"
#include "game/world/Zone.h"

namespace fixture_level {

constexpr Vec2  kSpawn{100.0f, -40.0f}; // the spawn marker: 4 units above the floor
constexpr float kFloorTop = 0.0f;
constexpr float kStandY = -36.01f;      // centre y of the player standing on the floor (0.01 above it)
constexpr float kPlatformTop = -120.0f;
constexpr Rect  kFloor{0.0f, 0.0f, 1600.0f, 600.0f};
constexpr Rect  kPitFloor{-1200.0f, 400.0f, 1200.0f, 200.0f};
constexpr Rect  kPitWall{-1200.0f, -400.0f, 40.0f, 800.0f};
constexpr Rect  kPlatform{200.0f, -120.0f, 200.0f, 20.0f};
constexpr Rect  kCeiling{500.0f, -220.0f, 200.0f, 40.0f};
constexpr Rect  kSlope{900.0f, -120.0f, 240.0f, 120.0f};
constexpr Rect  kHighFloor{1140.0f, -120.0f, 460.0f, 120.0f};
constexpr Rect  kRail{1600.0f, -120.0f, 600.0f, 20.0f};
constexpr Rect  kRailWall{2200.0f, -520.0f, 40.0f, 720.0f};
constexpr Rect  kUnderRail{1600.0f, 300.0f, 600.0f, 200.0f};
constexpr Rect  kScrollFloor{2400.0f, 0.0f, 4000.0f, 200.0f};
constexpr Rect  kStage1{-1200.0f, -800.0f, 3600.0f, 1400.0f};
constexpr Rect  kStage2{2400.0f, -800.0f, 4000.0f, 1400.0f};

inline SolidBasic* addBasic(GameWorld& world, Rect r, bool oneWay = false, bool slope = false, bool flip = false)
{
    return static_cast<SolidBasic*>(world.addSolid(std::make_unique<SolidBasic>(
        &world, r, oneWay, slope, flip, -1, false, false, false, false, false, false, "")));
}

// Fills an empty world with the level; the world starts in stage s1, Active.
inline void build(GameWorld& world)
{
    world.setStageRect(kStage1);
    world.setStageFullRect(kStage1);
    world.setState(kStateActive);

    addBasic(world, kFloor);
    addBasic(world, kPitFloor);
    addBasic(world, kPitWall);
    addBasic(world, kPlatform, true);
    addBasic(world, kCeiling);
    addBasic(world, kSlope, false, true, true); // rises to the right
    addBasic(world, kHighFloor);
    world.addSolid(std::make_unique<Rail>(&world, kRail, false, false, false));
    addBasic(world, kRailWall);
    addBasic(world, kUnderRail);
    addBasic(world, kScrollFloor);

    StageInfo first;
    first.stageType = kStageBasic;
    first.nextStage = "s2";
    world.addSolid(std::make_unique<StageZone>(&world, kStage1, first))->name = "s1";
    StageInfo second;
    second.stageType = kStageBasic;
    second.scrolling = true;
    world.addSolid(std::make_unique<StageZone>(&world, kStage2, second))->name = "s2";
    world.setCurrentStage("s1");

    world.entities().add(new PlayerSpawn(&world, kSpawn));
}

} // namespace fixture_level
