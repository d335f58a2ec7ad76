#pragma once
// The ground enemy that dashes at the player ("dasher"): along the ground at a
// player on its ground, or diagonally up or down at 45 degrees at a player it
// sees elsewhere. A warning line shows the path first; the dash bounces off
// walls, and one that ends in the air becomes a short hovering float before
// the dasher drops back. Its body box can be hit but never hurts; a smaller
// attack box hurts while it dashes. Its rig's events do not reach it.

#include "game/enemies/Enemy.h"

// The wind-up under the warning line: 45 frames.
class EnemyActionDasherCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDasherCharge)
    explicit EnemyActionDasherCharge(Vec2 direction);
    Vec2 direction;
};

// The dash: a lunge of 240 units over 40 frames, gravity off, armed.
class EnemyActionDasherDash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDasherDash)
    EnemyActionDasherDash(Vec2 direction, bool randomSpeed);
    Vec2  direction;           // stored as (|x|, y): the facing gives the side
    bool  randomSpeed;
    bool  throughPlatforms = false; // one-way platforms are passed while set
    float speedFactor = 1.0f;  // 0.7 .. 1.3 with random speed
};

// Hanging, rising a little and drifting on after a dash that ended in the air.
class EnemyActionDasherFloat : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDasherFloat)
    explicit EnemyActionDasherFloat(float direction);
    float direction;   // -1 .. 1 along x
    float speedFactor; // 0.7 .. 1.3
};

class DasherEnemy : public Enemy {
public:
    DasherEnemy(IWorld* world, Vec2 position);

    // 9 (one-way platforms passed) while a diagonal dash is in its first 8 frames.
    int32_t solidMask() const override;
    void    chooseNextActions() override;
    bool    updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // Charge, dash and recovery along the direction; starts the cooldown.
    void    queueDash(Vec2 direction, bool randomSpeed);
};
