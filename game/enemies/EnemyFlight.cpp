// Enemy: how flying enemies find their way. The world's navigation graph
// (game/world/NavGraph.h) cuts the fly zones into cells; these operations pick
// a cell to head for and answer the unit vector to it, and steerDirection
// turns a flight direction toward such a goal a little each frame.
//
// The graph answers false (and its random neighbour the zero rect) when it
// finds no cell: the goal lies in the enemy's own cell, no path joins them, or
// the level has no fly zones. A drone that steered at the unset cell would
// head for the world origin wherever that lies, so a missing cell means the
// goal point itself, and a missing goal the current heading.

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/world/IWorld.h"
#include "game/world/NavGraph.h"

namespace {

constexpr int32_t kFlyTries = 4;
constexpr float   kFlyProbe = 120.0f;     // units of the upward probe ray
constexpr float   kFlySpread = kPi / 4.0f; // either side of straight up

} // namespace

Vec2 Enemy::directionTo(Vec2 point) const
{
    const Vec2 d = (point - position).normalized();
    return d == Vec2() ? viewDirection() : d;
}

Vec2 Enemy::randomNeighbourDirection()
{
    if (!world || world->navGraph().empty()) return viewDirection();
    return directionTo(Rect::randomPoint(world->navGraph().randomNeighbour(*this)));
}

Vec2 Enemy::navDirectionTo(const Entity* target, float pathDistance)
{
    if (!target) return randomNeighbourDirection();
    Rect cell;
    if (world && world->navGraph().nodeNearestX(*this, target->position, pathDistance, cell))
        return directionTo(cell.centre());
    // No cells: the point that far from the target on this side of it.
    Vec2 away = (position - target->position).normalized();
    if (away == Vec2()) return viewDirection();
    return directionTo(target->position + away * pathDistance);
}

Vec2 Enemy::navDirectionToward(const Perception& p)
{
    if (!p.target) return randomNeighbourDirection();
    Rect cell;
    if (world && world->navGraph().pathBetween(*this, *p.target, cell)) return directionTo(cell.centre());
    return directionTo(p.target->position);
}

Vec2 Enemy::randomFlyDirection()
{
    if (!world) return viewDirection();
    for (int32_t i = 0; i < kFlyTries; ++i) {
        const float side = float(randomSign());
        const float angle = -kPi / 2.0f + side * random01() * kFlySpread;
        const Vec2  end = position + Vec2::unitFromAngle(angle) * kFlyProbe;
        if (raycastSolids(*world, position, end, solidMask()).hit) continue;
        Rect cell;
        if (world->navGraph().pathTo(*this, end, cell)) return directionTo(cell.centre());
        return directionTo(end);
    }
    return randomNeighbourDirection();
}

Vec2 Enemy::steerDirection(Vec2 current, Vec2 goal, float rate, float dt)
{
    const Vec2 diff = goal - current;
    // A short current bends the step sideways, so the turn runs along an arc.
    const Vec2 bend = Vec2::unitFromAngle(current.angle() + Vec2::signedAngleTo(current, goal) / 2.0f) *
                      (1.0f - current.length());
    const Vec2 step = (diff + bend).normalized() * (rate * dt);
    return step.length() > diff.length() ? goal : current + step;
}
