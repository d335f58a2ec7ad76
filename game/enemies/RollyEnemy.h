#pragma once
// The ground enemy that curls up and rolls ("rolly"): after a wind-up it rolls
// along its platform at 400 units a second with its body armed, until it has
// covered the free ground ahead (at most 480 units) or meets a wall. Its rig
// is drawn facing the other way, so it sets its own flip after the skeleton
// update.

#include "game/enemies/Enemy.h"

// The wind-up: 70 frames.
class EnemyActionRollyCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionRollyCharge)
    EnemyActionRollyCharge();
};

// The roll, with the attack boxes live, until the distance is covered or a wall stops it.
class EnemyActionRollyRoll : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionRollyRoll)
    explicit EnemyActionRollyRoll(float distance);
    float distance; // units left
};

class RollyEnemy : public Enemy {
public:
    RollyEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // Flipped when facing right: the rig looks left.
    void afterSkeletonUpdate() override;
};
