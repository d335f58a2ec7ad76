#pragma once
// The heavy ground enemy that smashes ("smasher"): it slams its head down on a
// player close in front and, from further away, winds up, charges along its
// platform, leaps and lands in a slam that throws an upward fan of slow
// bullets. Drawn at 1.15; its boxes are given facing right and mirror.

#include "game/enemies/Enemy.h"

// The head slam: a 72-unit attack box on the head on frames 60 to 79; 110 frames.
class EnemyActionSmasherSmash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionSmasherSmash)
    EnemyActionSmasherSmash();
};

// The run at 240 units a second; the body arms from frame 19.
class EnemyActionSmasherChargeRun : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionSmasherChargeRun)
    explicit EnemyActionSmasherChargeRun(float distance);
    float distance; // units
};

// The leap: up 100 units in 20 frames, hanging until frame 50, armed throughout.
class EnemyActionSmasherChargeJump : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionSmasherChargeJump)
    EnemyActionSmasherChargeJump();
};

// The landing slam and its fan of six short bullets.
class EnemyActionSmasherChargeSlam : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionSmasherChargeSlam)
    EnemyActionSmasherChargeSlam();
};

class SmasherEnemy : public Enemy {
public:
    SmasherEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // Wind-up, run (the distance less 40, kept within 40 and 320), leap, slam.
    void queueCharge(float distance);
};
