#pragma once
// The enemy kinds whose own behaviour has not been built yet: each is an
// Enemy of its kind and tuning that only patrols (Enemy::planPatrol), wearing
// the skeleton "grunt" in its world's skin, scaled to its box's height so
// that the kinds differ in size. Each kind's own class replaces its factory here.

#include "game/enemies/Enemy.h"

class StandInEnemy : public Enemy {
public:
    StandInEnemy(GameWorld* world, Vec2 position, EntityKind kind);

    void chooseNextActions() override { planPatrol(agent().findTarget()); }
};
