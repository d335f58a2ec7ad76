#pragma once
// The blaster drone ("blaster_drone"): the blaster's flying cousin. It flies
// toward the player through the navigation graph, backs off when the player
// comes within 120, and whenever it sees the player with its shot ready it
// stops, charges and fires one aimed shot. Its head turns smoothly toward
// where it flies or aims (a damped copy of the flight direction). Its body
// never hurts; only its shot does.

#include "game/enemies/FlyingEnemy.h"

class EnemyActionBlasterDroneScout : public EnemyActionFlyScout {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBlasterDroneScout)
    EnemyActionBlasterDroneScout(int32_t frames, Vec2 direction);
};

// 45 frames in place, aimed, with the charge lines.
class EnemyActionBlasterDroneCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBlasterDroneCharge)
    explicit EnemyActionBlasterDroneCharge(Vec2 direction);
    Vec2 direction;
};

// The shot on frame 0, then 59 frames still on the aim.
class EnemyActionBlasterDroneShoot : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBlasterDroneShoot)
    explicit EnemyActionBlasterDroneShoot(Vec2 direction);
    Vec2 direction;
};

class BlasterDroneEnemy : public FlyingEnemy {
public:
    BlasterDroneEnemy(IWorld* world, Vec2 position);

    // Damps the head's direction toward the flight direction, then the enemy's update.
    void update(float dt) override;
    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // The "Head" bone turns to the damped direction.
    void afterSkeletonUpdate() override;

    Vec2 displayDirection; // unit; follows flightDirection with a lag
};
