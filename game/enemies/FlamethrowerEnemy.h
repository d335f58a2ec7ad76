#pragma once
// The ground enemy with a jet of flame ("flamethrower"): it always faces the
// player and, within 600 units, charges for a second and sprays two seconds of
// flame from its head, level or 45 degrees up or down, whichever points
// nearer the player. The flame grows, sweeps a few degrees and dies away: a
// stream of short-lived flame bullets fired every frame; its body never
// hurts. When it cannot fire and the player is at about its height, it hops
// up to a platform or drops through one now and then.

#include "game/enemies/Enemy.h"

// The charge: 60 frames; "charge_up" for an upward flame, else "charge_down".
class EnemyActionFlamethrowerCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionFlamethrowerCharge)
    explicit EnemyActionFlamethrowerCharge(Vec2 direction);
    Vec2 direction;
};

// The flame: 120 frames of bullet pairs from the head.
class EnemyActionFlamethrowerShoot : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionFlamethrowerShoot)
    explicit EnemyActionFlamethrowerShoot(Vec2 direction);
    Vec2 direction;
};

// The flame's length factor (0 .. 1, times 200 units) and the angle it adds
// to its direction, on frame f of 120, for a flamethrower facing facing.
struct FlameShape {
    float length;
    float extraAngle; // radians
};
FlameShape flameShapeAt(int32_t frame, int32_t facing);

class FlamethrowerEnemy : public Enemy {
public:
    FlamethrowerEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // Charge, flame and recovery toward the player; starts the cooldown.
    void queueFlame(const Entity& player);
    // The "Head" bone relative to the position.
    Vec2 headOffset();
};
