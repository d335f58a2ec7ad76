#pragma once
// The shielded ground enemy ("moonwalker"): a glowing shield of four animated
// quarters, backed by two guard boxes in a cross, makes it immune to shots
// (shot armour), so the player has to close in. Close up it shoves forward
// with a short punch that pushes everything near it away; further off it lobs
// one large homing bullet at a time; with nothing to do it walks over to stand
// by another ground enemy. Its arms swing on a track of their own while it idles.

#include "game/enemies/Enemy.h"
#include "game/world/EntityList.h"

// The punch: a box in front and a step forward on frames 60 to 79, the push on 60.
class EnemyActionMoonwalkerCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionMoonwalkerCharge)
    EnemyActionMoonwalkerCharge();
};

class EnemyActionMoonwalkerShootCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionMoonwalkerShootCharge)
    explicit EnemyActionMoonwalkerShootCharge(Vec2 direction);
    Vec2 direction;
};

// The big homing bullet, launched straight up from over the head.
class EnemyActionMoonwalkerShootAttack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionMoonwalkerShootAttack)
    explicit EnemyActionMoonwalkerShootAttack(Vec2 direction);
    Vec2 direction; // of the muzzle effect: toward the player
};

class MoonwalkerEnemy : public Enemy {
public:
    MoonwalkerEnemy(IWorld* world, Vec2 position);

    // The arm swing, the shield's glow and the held shot, then the enemy's update.
    void update(float dt) override;
    void renderInLayer(SpriteBatch& batch, int32_t pass) override { drawShield(batch, pass); }
    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // The shield in pass 0x4000, then the alert icons; whether either drew.
    bool drawShield(SpriteBatch& batch, int32_t pass);

    EntityRef lastShot;          // the last bullet fired; not owned
    float     shieldGlow = 0.0f; // 0 .. 1
};
