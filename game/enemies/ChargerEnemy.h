#pragma once
// The ground enemy with one long telegraphed attack ("charger"): it stands
// and winds up for a second, lunges 120 units while slowing down, and ends
// with a strike in front and overhead. It charges when the player stands close
// in front on its ground, now and then when it has room to lunge, and turns
// to the player most of the time. Its boxes are given facing right and mirror.

#include "game/enemies/Enemy.h"

// The whole charge: 60 frames still, 30 of lunge, 10 of strike boxes, 30 more.
class EnemyActionChargerCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionChargerCharge)
    EnemyActionChargerCharge();
};

class ChargerEnemy : public Enemy {
public:
    ChargerEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // The charge, and the cooldown after it.
    void queueCharge();
};
