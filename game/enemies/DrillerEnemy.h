#pragma once
// The driller ("driller"): a flier that hovers above the player and drills
// straight down onto it. With the player right below at a fitting height and a
// clear line, it charges with a warning line to the ground, dives drill first
// until it strikes solid ground, and rebounds; otherwise it flies toward a
// point above the player's head, and it rises whenever the ground comes close
// below. Reach and hover height are drawn anew after every drill.

#include "game/enemies/FlyingEnemy.h"

class EnemyActionDrillerScout : public EnemyActionFlyScout {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDrillerScout)
    EnemyActionDrillerScout(int32_t frames, Vec2 direction);
};

// 30 frames of wind-up in place, with the warning line down to the ground.
class EnemyActionDrillerCharge : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDrillerCharge)
    EnemyActionDrillerCharge();
};

// The dive, armed, until a move down is blocked.
class EnemyActionDrillerDrill : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDrillerDrill)
    EnemyActionDrillerDrill();
};

// The strike (armed for 15 frames) and the rebound: 45 frames.
class EnemyActionDrillerImpact : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionDrillerImpact)
    EnemyActionDrillerImpact();
};

class DrillerEnemy : public FlyingEnemy {
public:
    DrillerEnemy(IWorld* world, Vec2 position);

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // The head looks where the driller flies: the "LookDir" bone mirrors.
    void afterSkeletonUpdate() override;
    // A new drill reach and hover height.
    void rerollRanges();
    // The point the driller seeks over the player: hoverHeight above it, and
    // at least 80 below the stage's top.
    Vec2 hoverPoint(const Entity& player) const;

    float flySpeed;    // units per second
    float drillReach;  // largest horizontal distance to the player for a drill
    float hoverHeight; // units above the player
};
