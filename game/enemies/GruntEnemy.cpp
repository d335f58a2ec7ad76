/*
 * Runs a ground enemy that either patrols or queues a wind-up, a dash and a recovery. The choice
 * weighs the free ground ahead, a cooldown and a chance that is higher when the player is within
 * its grasp. All tuning comes from the GruntKindInfo the grunt copies at construction, and the
 * queued actions point into that copy.
 */
#include "game/enemies/GruntEnemy.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"

namespace {

const char* const kDashCooldown = "dash";
constexpr int32_t kFirstDashMin = 10; // frames after construction, inclusive
constexpr int32_t kFirstDashMax = 30; // exclusive

} // namespace

// The values follow the field order of GruntKindInfo, so a field added there needs its value at
// the same place in both tables. The longest dash here is 160 units in 20 frames, 8 per frame.
const GruntKindInfo kGruntInfo = {
    kKindGrunt, 64.0f, 160.0f, 60, 20, 30,
    AnimDef("charge", false), AnimDef("attack", false), AnimDef("recovery", false),
    SoundDef("enemy/grunt/charge", kSoundPriorityCommon), SoundDef("enemy/grunt/attack", kSoundPriorityCommon),
    0.9f, 0.1f, 100, 150, "grunt", 1.0f,
};

const GruntKindInfo kBigGruntInfo = {
    kKindBigGrunt, 96.0f, 240.0f, 80, 24, 30,
    AnimDef("charge", false), AnimDef("attack", false), AnimDef("recovery", false),
    SoundDef("enemy/big_grunt/charge", kSoundPriorityCommon), SoundDef("enemy/big_grunt/attack", kSoundPriorityCommon),
    1.0f, 0.2f, 90, 120, "big_grunt", 1.15f,
};

EnemyActionGruntDash::EnemyActionGruntDash(float distance, const GruntKindInfo& info)
    : EnemyAction(kEnemyAttack, info.attackAnim, &info.attackSound), distance(distance)
{
    attackBoxes = true;
}

// The base reads the parameter because info_ is not yet built at that point.
GruntEnemy::GruntEnemy(IWorld* world, Vec2 position, const GruntKindInfo& info)
    : Enemy(world, position, info.kind, loadEnemyParams(info.kind)), info_(info)
{
    setSkeleton(info_.skeletonName);
    drawScale = info_.skeletonScale;
    setFacing(sideOfPlayer());
    setCooldown(kDashCooldown, randomInt(kFirstDashMin, kFirstDashMax));
}

// info_ is destroyed after this body but before the base's destructor runs, so leaving the queue
// to the base would leave its sound pointers dangling.
GruntEnemy::~GruntEnemy() { clearActions(); }

void GruntEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    const bool       ready = p.roomAhead >= info_.dashMin && cooldownReady(kDashCooldown);
    const bool       engaged = p.seen && p.reachable && p.facingTarget;
    // A failed roll does not touch the cooldown, so the next choice may roll again.
    if (ready && random01() < (engaged ? info_.chanceEngaged : info_.chanceIdle)) {
        queueDash(p);
    } else {
        planPatrol(p);
    }
}

void GruntEnemy::queueDash(const Perception& p)
{
    // With 100 units free the grunt dashes 100, with 300 it dashes 160. Less than dashMin would be
    // raised past the free ground, so the caller checks the room first.
    const float distance = clamp(p.roomAhead, info_.dashMin, info_.dashMax);
    pushNew<EnemyActionIdle>(info_.chargeFrames, kEnemyAttack, info_.chargeAnim, &info_.chargeSound);
    pushNew<EnemyActionGruntDash>(distance, info_);
    pushNew<EnemyActionIdle>(info_.recoveryFrames, kEnemyIdle, info_.recoveryAnim);
    setCooldown(kDashCooldown, randomInt(info_.cooldownMin, info_.cooldownMax));
}

bool GruntEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (!isAction(action, EnemyActionGruntDash::kName)) return Enemy::updateAction(action, frame, dt);
    const auto& dash = static_cast<const EnemyActionGruntDash&>(action);
    // A dash of 160 units in 20 frames, a third of a second, gives 480 units per second.
    velocity.x += float(facing()) * ratePerSecond(dash.distance, info_.dashFrames);
    return frame >= info_.dashFrames - 1;
}

Entity* createGruntEnemy(IWorld* world, Vec2 position) { return new GruntEnemy(world, position, kGruntInfo); }

Entity* createBigGruntEnemy(IWorld* world, Vec2 position)
{
    return new GruntEnemy(world, position, kBigGruntInfo);
}
