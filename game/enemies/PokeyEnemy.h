#pragma once
// The spiky ground enemy ("pokey"): close to the player it bristles where it
// stands and throws a small upward fan of short-lived bullets; further off it
// spins along the ground toward (or past) the player and bristles when it
// stops. It does not fall over when it dies: it shudders in place, bursts four
// times, explodes, drops its powerups and throws a ring of bullets, drawn
// above the other enemies meanwhile.

#include "game/enemies/Enemy.h"

// Spinning along the ground, walls or not, until the distance is covered.
class EnemyActionPokeySpin : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionPokeySpin)
    explicit EnemyActionPokeySpin(float distance);
    float distance; // units left
};

// Bristling: 45 frames of charge, the fan of four, 90 frames in all.
class EnemyActionPokeySpike : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionPokeySpike)
    explicit EnemyActionPokeySpike(bool fromSpin);
    bool fromSpin; // only chooses the animation
};

// The pokey's death, in place of the generic kill action.
class EnemyActionPokeyKill : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionPokeyKill)
    EnemyActionPokeyKill();
};

class PokeyEnemy : public Enemy {
public:
    PokeyEnemy(IWorld* world, Vec2 position);

    // The enemy bullets' pass while dying, else the weight class's.
    int32_t renderLayers() const override;
    void    chooseNextActions() override;
    bool    updateAction(EnemyAction& action, int32_t frame, float dt) override;
    std::unique_ptr<EnemyAction> makeKillAction() override;
    // A spike in place, and the "spin" cooldown after it.
    void    queueSpike();
    // Wind-up, spin and a spike from the spin; no cooldown.
    void    queueSpin(float distance);

private:
    bool updateDeath(int32_t frame);
};
