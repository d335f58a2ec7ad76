#pragma once
// The basic ground brawler, for two kinds: "grunt" and "big_grunt" differ
// only in their GruntKindInfo (the big grunt dashes further, winds up longer,
// is drawn larger and attacks more often). A grunt patrols its platform and,
// when enough free ground lies ahead, winds up (Attack, boxes off), dashes
// across that ground with its body armed, and recovers; a cooldown spaces
// the dashes. Hits and everything else are the Enemy base's.

#include <string>

#include "engine/anim/AnimDef.h"
#include "engine/audio/SoundDef.h"
#include "game/enemies/Enemy.h"

// What tells the two grunt kinds apart; each grunt keeps its own copy.
struct GruntKindInfo {
    EntityKind  kind;
    float       dashMin;        // least free ground ahead for a dash, and the shortest dash (units)
    float       dashMax;        // the longest dash
    int32_t     chargeFrames;   // wind-up
    int32_t     dashFrames;
    int32_t     recoveryFrames;
    AnimDef     chargeAnim;
    AnimDef     attackAnim;
    AnimDef     recoveryAnim;
    SoundDef    chargeSound;
    SoundDef    attackSound;
    float       chanceEngaged;  // dash chance when the player is seen, reachable and faced
    float       chanceIdle;     // dash chance otherwise
    int32_t     cooldownMin;    // frames, inclusive
    int32_t     cooldownMax;    // exclusive
    std::string skeletonName;
    float       skeletonScale;  // Entity::drawScale
};

extern const GruntKindInfo kGruntInfo;
extern const GruntKindInfo kBigGruntInfo;

// The dash: Attack with the attack boxes live, across a distance in dashFrames.
class EnemyActionGruntDash : public EnemyAction {
public:
    QV_ENEMY_ACTION_NAME(EnemyActionGruntDash)
    EnemyActionGruntDash(float distance, const GruntKindInfo& info);
    float distance; // units
};

class GruntEnemy : public Enemy {
public:
    GruntEnemy(IWorld* world, Vec2 position, const GruntKindInfo& info);
    // The queued actions point at this grunt's info: they go first.
    ~GruntEnemy() override;

    void chooseNextActions() override;
    bool updateAction(EnemyAction& action, int32_t frame, float dt) override;
    // Wind-up, dash and recovery over the free ground ahead; starts the cooldown.
    void queueDash(const Perception& p);

    const GruntKindInfo& info() const { return info_; }

private:
    GruntKindInfo info_;
};
