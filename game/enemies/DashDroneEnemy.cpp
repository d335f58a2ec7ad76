/*
 * Flies a drone by two separate pushes: update adds a cruise along flightDirection scaled by
 * speedFactor, while the ram and the bounce add their own speed in updateAction. The other actions
 * shape the cruise through those two fields, and speedFactor keeps its last value until another
 * action writes it. chooseNextActions queues a short scout or, with the player seen and the dash
 * ready, a charge, a ram and a recovery. A blocked move can cut any of these short with a bounce.
 */
#include "game/enemies/DashDroneEnemy.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"

namespace {

const char* const kDashCooldown = "dash";
const char* const kBounceCooldown = "bounce";
constexpr float   kCruiseSpeed = 60.0f;     // units per second at speed factor 1
constexpr float   kSteerRate = 1.5f;        // per second
constexpr float   kChargeDamping = 0.001f;  // the gap left after a second
constexpr float   kBrakePerFrame = 0.2f;    // of the speed factor
constexpr int32_t kFirstDashMax = 60;       // frames after construction, exclusive
constexpr int32_t kNextDashMin = 60;        // frames, inclusive
constexpr int32_t kNextDashMax = 240;       // exclusive
constexpr int32_t kBounceGap = 60;          // frames between bounces at least
constexpr int32_t kScoutMin = 10;           // frames, inclusive
constexpr int32_t kScoutMax = 30;           // exclusive
constexpr int32_t kChargeFrames = 45;
constexpr float   kRamDistance = 160.0f;    // units
constexpr int32_t kRamFrames = 20;
constexpr int32_t kRecoveryFrames = 30;
constexpr float   kBounceDistance = 40.0f;  // units
constexpr int32_t kBounceFrames = 20;

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kChargeAnim("charge", false);
const AnimDef  kAttackAnim("attack", false);
const AnimDef  kBounceAnim("bounce", false);
const AnimDef  kRecoveryAnim("recovery", false);
const SoundDef kChargeSound("enemy/dash_drone/charge", kSoundPriorityCommon);
const SoundDef kAttackSound("enemy/dash_drone/attack", kSoundPriorityCommon);

} // namespace

EnemyActionDashDroneScout::EnemyActionDashDroneScout(int32_t frames, Vec2 direction)
    : EnemyActionFlyScout(frames, direction, kIdleAnim)
{
}

EnemyActionDashDroneCharge::EnemyActionDashDroneCharge(Vec2 direction)
    : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound), direction(direction)
{
}

EnemyActionDashDroneAttack::EnemyActionDashDroneAttack(Vec2 direction)
    : EnemyAction(kEnemyAttack, kAttackAnim, &kAttackSound), direction(direction)
{
    attackBoxes = true;
}

EnemyActionDashDroneBounce::EnemyActionDashDroneBounce(Vec2 direction)
    : EnemyAction(kEnemyIdle, kBounceAnim), direction(direction)
{
}

DashDroneEnemy::DashDroneEnemy(IWorld* world, Vec2 position)
    : FlyingEnemy(world, position, kKindDashDrone, "dashdrone")
{
    if (skeleton) skeleton->setAnimation("idle", true);
    setCooldown(kDashCooldown, randomInt(0, kFirstDashMax));
}

void DashDroneEnemy::update(float dt)
{
    // Neither cruising nor bouncing while it spawns or dies.
    if (isActiveState()) {
        const EnemyAction* current = currentAction();
        const bool bouncing = current && isAction(*current, EnemyActionDashDroneBounce::kName);
        if (cooldownReady(kBounceCooldown) && !bouncing && lastContact.touched) {
            // Whatever it was doing ends: a ram into a wall, a stun into one.
            const Vec2 away = bounceVelocity(flightDirection, lastContact.normal).normalized();
            // The queue is emptied first, so that the bounce doesn't wait behind what is left of a
            // charge, ram and recovery.
            clearActions();
            pushNew<EnemyActionDashDroneBounce>(away);
            // Starts with the bounce, so it spans the 20 frames of the push and 40 more in which a
            // contact starts no new one.
            setCooldown(kBounceCooldown, kBounceGap);
        }
        // A ram leaves speedFactor at 0, so this adds nothing during the recovery, or during a
        // bounce out of the ram, until a scout or a charge sets the factor again.
        velocity += flightDirection * (speedFactor * kCruiseSpeed);
    }
    Enemy::update(dt);
}

void DashDroneEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (p.seen && cooldownReady(kDashCooldown)) {
        // Both actions get this one aim, so the ram heads for where the player was before the 45
        // frames of charge.
        const Vec2 aim = directionTo(p.seen->position);
        pushNew<EnemyActionDashDroneCharge>(aim);
        pushNew<EnemyActionDashDroneAttack>(aim);
        pushNew<EnemyActionIdle>(kRecoveryFrames, kEnemyIdle, kRecoveryAnim);
        // Runs from the queueing: charge, ram and recovery take 45 + 20 + 30 = 95 frames, so after
        // a shorter draw the drone can charge again straight from the recovery.
        setCooldown(kDashCooldown, randomInt(kNextDashMin, kNextDashMax));
        return;
    }
    pushNew<EnemyActionDashDroneScout>(randomInt(kScoutMin, kScoutMax), wanderDirection(p));
}

bool DashDroneEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionDashDroneScout::kName)) {
        const auto& scout = static_cast<const EnemyActionDashDroneScout&>(action);
        steerToward(scout.direction, kSteerRate, dt);
        speedFactor = 1.0f;
        return frame >= scout.frames - 1;
    }
    if (isAction(action, EnemyActionDashDroneCharge::kName)) {
        // Not renormalised: the drone brakes as it turns.
        flightDirection =
            Vec2::damp(flightDirection, static_cast<const EnemyActionDashDroneCharge&>(action).direction,
                       kChargeDamping, dt);
        // Gives 1 on frame 0, 0.8 on frame 1 and 0 from frame 5; without the max the cruise would
        // run backwards from frame 6.
        speedFactor = std::max(0.0f, 1.0f - kBrakePerFrame * float(frame));
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionDashDroneAttack::kName)) {
        const Vec2 aim = static_cast<const EnemyActionDashDroneAttack&>(action).direction;
        // Closes whatever gap the damped turn left. With the factor at 0 the cruise doesn't
        // lengthen the ram.
        flightDirection = aim;
        speedFactor = 0.0f;
        velocity += aim * jumpSpeedAt(kRamDistance, kRamFrames, frame);
        return frame >= kRamFrames - 1;
    }
    if (isAction(action, EnemyActionDashDroneBounce::kName)) {
        // Leaves flightDirection and speedFactor alone: after a head-on hit at factor 1, the
        // cruise takes back about 20 of these 40 units.
        velocity += static_cast<const EnemyActionDashDroneBounce&>(action).direction *
                    jumpSpeedAt(kBounceDistance, kBounceFrames, frame);
        return frame >= kBounceFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

void DashDroneEnemy::afterSkeletonUpdate() { rotation = viewDirection().angle(); }

Entity* createDashDroneEnemy(IWorld* world, Vec2 position) { return new DashDroneEnemy(world, position); }
