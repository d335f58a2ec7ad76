#pragma once
// The ground enemy whose head is a gun ("turrethead"): it tilts the head up,
// level or down toward the player before it fires. Two of every three attacks
// are a charged burst of three shots (aimed, then 15 degrees up, then 15
// down); every third is a longer charge and a blast of six slow bullets in a
// 90-degree fan around the aim. The aim animations play on track 1, over the
// actions' animations.

#include "game/enemies/Enemy.h"

// Turns the head from one aim to another over 24 frames (Idle).
class EnemyActionTurretheadAim : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTurretheadAim)
    EnemyActionTurretheadAim(float from, float to);
    float from, to; // values of aimY
};

class EnemyActionTurretheadShootCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTurretheadShootCharge)
    explicit EnemyActionTurretheadShootCharge(Vec2 direction);
    Vec2 direction;
};

class EnemyActionTurretheadShootAttack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTurretheadShootAttack)
    explicit EnemyActionTurretheadShootAttack(Vec2 direction);
    Vec2 direction;
};

class EnemyActionTurretheadBlastCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTurretheadBlastCharge)
    EnemyActionTurretheadBlastCharge();
};

class EnemyActionTurretheadBlastAttack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionTurretheadBlastAttack)
    explicit EnemyActionTurretheadBlastAttack(Vec2 direction);
    Vec2 direction;
};

class TurretheadEnemy : public Enemy {
public:
    TurretheadEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;

    float   aimY = 0.0f;     // the aim is normalize(facing, aimY)
    int32_t attackCount = 0; // attacks started so far
};
