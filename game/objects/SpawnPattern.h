#pragma once
// Spawn patterns: invisible markers placed in a level that hold a set of
// points where a wave of the level script spawns a batch of one enemy kind
// (each enemy facing its point's direction, each after its own short delay).
// The line pattern spreads its points evenly across a direction. Frozen and
// never drawn.

#include <cstdint>
#include <vector>

#include "game/world/Entity.h"

class SpawnPattern : public Entity {
public:
    struct Point {
        Vec2 offset;    // from the pattern's position
        Vec2 direction; // the spawned enemy's facing
    };

    SpawnPattern(IWorld* world, Vec2 position, int32_t count);

    int32_t renderLayers() const override { return 0; }
    bool    isFrozen() const override { return true; }
    bool    affectedByGravity() const override { return false; }

    int32_t pointCount() const { return count_; }
    virtual const std::vector<Point>& points() const { return points_; }
    // One enemy of the kind at every point, tagged with the group id, each
    // starting its spawn after its own random delay of 9 to 17 steps. A kind
    // that makes no enemy spawns nothing (logged).
    void    spawnWave(EntityKind kind, int32_t groupId);

protected:
    int32_t            count_;
    std::vector<Point> points_;
};

// count points spread evenly over a line of the given length centred on the
// position and laid across the direction; every spawned enemy faces the
// direction. A single point stands at the position itself.
class SpawnPatternLine : public SpawnPattern {
public:
    SpawnPatternLine(IWorld* world, Vec2 position, int32_t count, float length, Vec2 direction);
    EntityKind typeId() const override { return kKindSpawnPatternLine; }
};
