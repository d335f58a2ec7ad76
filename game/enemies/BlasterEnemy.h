#pragma once
// The walking gunner ("blaster"): it patrols, turns to face the player and,
// when its shot is ready, charges for a second and fires one enemy bullet at
// the player with up to 10 degrees of spread. Attack choices and patrol steps
// alternate: a shot (or an idle without a player) is followed by one patrol
// step; turning toward the player and waiting for the shot are not.

#include "game/enemies/Enemy.h"

// The charge: Attack, boxes off, 60 frames of converging charge lines.
class EnemyActionBlasterCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBlasterCharge)
    EnemyActionBlasterCharge();
};

// The shot along a direction fixed when the charge was queued.
class EnemyActionBlasterShoot : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionBlasterShoot)
    explicit EnemyActionBlasterShoot(Vec2 direction);
    Vec2 direction; // unit vector
};

class BlasterEnemy : public Enemy {
public:
    BlasterEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;

    int32_t patrolNext = 0; // 1: the next choice is a patrol step
};
