#pragma once
// The ground enemy with a horizontal laser ("hbeam"): two seconds of a warning
// beam that follows its head, then two seconds of the damaging beam held 40
// units above its feet. When it cannot fire it follows the player up and down
// between platforms. It makes one Laserbeam and drives it every frame of its
// charge and attack; the beam goes off by itself when nothing drives it and is
// reused by the next charge. Drawn at 1.25.

#include "game/enemies/Enemy.h"
#include "game/world/EntityList.h"

class Laserbeam;

// The warning beam at the head: 120 frames.
class EnemyActionHBeamCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionHBeamCharge)
    EnemyActionHBeamCharge();
};

// The damaging beam, low: 120 frames.
class EnemyActionHBeamAttack : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionHBeamAttack)
    EnemyActionHBeamAttack();
};

class HBeamEnemy : public Enemy {
public:
    HBeamEnemy(IWorld* world, Vec2 position);

    void       chooseNextActions() override;
    bool       updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // Charge, attack and recovery; starts the cooldown.
    void       queueBeam();
    // The beam while it lives, else a new one in the world.
    Laserbeam& getBeam();
    // Relative to the position: the head's x and, lowered (1), 40 units above the feet.
    Vec2       beamOrigin(float lowered);

    EntityRef beam; // not owned
};
