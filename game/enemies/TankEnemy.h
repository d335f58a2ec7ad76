#pragma once
// The heavy ground enemy with two attacks ("tank"): a smash that raises a row
// of spikes (TankSpike.h) marching away from it along the ground, and a shot
// that throws a wide upward fan of bullets whatever the player's place. Attack
// decisions and patrol steps alternate, as the blaster's do.

#include "game/enemies/Enemy.h"

class EnemyActionTankCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTankCharge)
    EnemyActionTankCharge();
};

// The fan of seven, on frame 6.
class EnemyActionTankShoot : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTankShoot)
    EnemyActionTankShoot();
};

// A spike every 10 frames from the origin on; Attack for 40 frames, then Idle.
class EnemyActionTankSmash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTankSmash)
    EnemyActionTankSmash(int32_t count, Vec2 origin);
    int32_t count;  // 3 to 10
    Vec2    origin; // where the last spike stood (the tank's position at first)
};

class TankEnemy : public Enemy {
public:
    TankEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;

    int32_t patrolNext = 0; // 1: the next choice is a patrol step
};
