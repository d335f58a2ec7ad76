#pragma once
// What the flying kinds share (the driller and the blaster, dash and follow
// drones): a flight direction the kind steers toward a chosen direction with
// scouts, a view cone that points along it, and the skeleton drawn on the
// box's centre. The enemy table's flying flag gives them no gravity, the
// flying solid mask (one-way platforms let them through) and a bigger lock-on
// target (Enemy.cpp).

#include "game/enemies/Enemy.h"

namespace skel {
class Bone;
}

// A kind's flight of a number of frames toward a direction; each kind names
// its own scout class and runs it in its own way.
class EnemyActionFlyScout : public EnemyAction {
public:
    EnemyActionFlyScout(int32_t frames, Vec2 direction, AnimDef anim);
    int32_t frames;
    Vec2    direction; // unit vector
};

class FlyingEnemy : public Enemy {
public:
    // The skeleton, centred; the flight direction toward the player (any
    // direction without one).
    FlyingEnemy(IWorld* world, Vec2 position, EntityKind kind, const char* skeletonName);

    // The unit flight direction: a flying kind looks where it flies.
    Vec2 viewDirection() const override { return flightDirection.normalized(); }

    // Turns the flight direction toward the goal by rate per second.
    void steerToward(Vec2 goal, float rate, float dt)
    {
        flightDirection = steerDirection(flightDirection, goal, rate, dt);
    }
    // Ground close below: a rise (randomFlyDirection); else the way toward the
    // perceived player along the graph (navDirectionToward).
    Vec2 wanderDirection(const Perception& p);

    Vec2 flightDirection;

protected:
    // The rig's bone that turns with the flight (the driller's look, the
    // blaster drone's head), looked up once; a rig without it is logged once
    // per kind and the enemy flies on unturned.
    skel::Bone* turningBone(const char* name);

private:
    skel::Bone* turningBone_ = nullptr;
    bool        turningBoneLooked_ = false;
};
