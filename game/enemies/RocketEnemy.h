#pragma once
// The rocket ("rocket"): placed with a fixed direction (the level key "dir",
// in units of pi; right when absent), it recoils a little, then flies along
// the direction, fast at first and then steady, until it touches a solid and
// vanishes. Vanishing is not a kill: no death, no drop, no bonus. It looks
// for nothing; a stun only makes it start over with the recoil.

#include "game/enemies/Enemy.h"

// The recoil: 20 units against the direction over 30 frames.
class EnemyActionRocketCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionRocketCharge)
    EnemyActionRocketCharge();
};

// The flight: 320 units per second easing to 160 over two seconds, until a move is blocked.
class EnemyActionRocketDash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionRocketDash)
    EnemyActionRocketDash();
};

class RocketEnemy : public Enemy {
public:
    RocketEnemy(IWorld* world, Vec2 position, Vec2 direction);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    Vec2 viewDirection() const override { return direction; }
    // The drawing points along the direction.
    void afterSkeletonUpdate() override { rotation = direction.angle(); }

    const Vec2 direction; // unit
};
