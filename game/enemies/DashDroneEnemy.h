#pragma once
// The dash drone ("dash_drone"): it cruises all the time along its flight
// direction, bounces off whatever it runs into, and rams the player: seeing
// the player with its dash ready, it brakes, turns to the player and dashes
// with its body armed. Its cruise is its own update's push (60 units per
// second times a speed factor its actions set), not the scouts'; the whole
// skeleton turns to where it flies.

#include "game/enemies/FlyingEnemy.h"

class EnemyActionDashDroneScout : public EnemyActionFlyScout {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDashDroneScout)
    EnemyActionDashDroneScout(int32_t frames, Vec2 direction);
};

// 45 frames: braking to a stop while the flight direction swings to the aim.
class EnemyActionDashDroneCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDashDroneCharge)
    explicit EnemyActionDashDroneCharge(Vec2 direction);
    Vec2 direction;
};

// The ram: 160 units in 20 frames, armed.
class EnemyActionDashDroneAttack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDashDroneAttack)
    explicit EnemyActionDashDroneAttack(Vec2 direction);
    Vec2 direction;
};

// A push of 40 units over 20 frames away from what the drone ran into; the
// cruise goes on meanwhile.
class EnemyActionDashDroneBounce : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDashDroneBounce)
    explicit EnemyActionDashDroneBounce(Vec2 direction);
    Vec2 direction;
};

class DashDroneEnemy : public FlyingEnemy {
public:
    DashDroneEnemy(IWorld* world, Vec2 position);

    // While Idle, Attacking or Stunned: a bounce off a blocked move (at most
    // one per 60 frames) and the cruise; then the enemy's update.
    void update(float dt) override;
    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // The whole skeleton turns to the view direction.
    void afterSkeletonUpdate() override;

    float speedFactor = 1.0f; // of the cruise: 1 scouting, braking to 0 in a charge, 0 ramming
};
