#pragma once
// An enemy's perception: where the player is, whether the enemy sees it and
// stands on the same stretch of ground, which way the enemy faces, how much
// walkable ground lies ahead and behind, and whether a platform above can be
// jumped to or the one below dropped through. The enemy owns its Agent; every
// answer is computed fresh from the world, nothing is kept between calls.
//
// A view is "bounds" (a near square and a band ahead, as tall as the enemy
// plus 48), "omni" (the same with a band 1080 tall, and sight through solids)
// or "cone" (a radius and a cone around Enemy::viewDirection).

#include <cstdint>

#include "engine/core/Vec2.h"

class Enemy;
class Entity;
class IWorld;
class Solid;

// The walkable ground an entity stands on: its horizontal extent and the
// highest (top, the smaller y) and lowest surface heights along it.
struct GroundSpan {
    bool  found = false;
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

struct Perception {
    Entity*    target = nullptr;    // the world's player, or null
    Entity*    seen = nullptr;      // the player when the enemy sees it
    Entity*    reachable = nullptr; // the player when it stands on the same ground (cone: when seen)
    bool       facingTarget = false;
    Vec2       toTarget;            // player minus enemy position; (0, 0) without a player
    GroundSpan ground;              // the enemy's own
    float      roomAhead = 0.0f;    // walkable units from the front edge along facing
    float      roomBehind = 0.0f;
};

struct JumpOptions {
    bool canJumpUp = false;
    bool canDropDown = false;
};

class Agent {
public:
    explicit Agent(Enemy& owner);

    Perception  findTarget() const;
    bool        canSee(const Entity& entity) const;
    bool        canReach(const Entity& entity) const;
    // Both false unless the owner stands on the ground.
    JumpOptions jumpOptions() const;

    Enemy&  owner;
    int32_t viewType;
    float   viewDistance;   // units
    float   viewNearRadius; // units
    float   viewConeSpan;   // radians
    int32_t groundMask;
    int32_t sightMask;      // 0: nothing blocks the sight
};

// The span of every solid the entity stands on, combined; not found when it
// stands on none.
GroundSpan groundSpan(const Entity& entity, int32_t mask);
// The ground a solid offers from x, followed left and/or right across walls
// (which end it), slopes and the platforms that continue it at the edges.
GroundSpan platformExtent(const IWorld& world, const Solid& solid, float x, int32_t mask, bool goLeft,
                          bool goRight);
// The solid that continues the ground beyond an edge point (2 above the
// surface) in the direction (-1, +1): none behind a wall, a slope, or a flat
// surface no lower than the edge's.
const Solid* nextGroundSolid(const IWorld& world, Vec2 edge, int32_t mask, int32_t dir);
