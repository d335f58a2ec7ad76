/*
 * Runs a ground enemy that settles its facing, then its head's aim, and only then fires.
 * chooseNextActions takes these in turn and returns after the first that needs work, so a turn or
 * an aim change delays the attack to a later choice. The aim lives in aimY, which the aim action
 * moves and the attack reads to fix its direction. Shots carry that direction in their own
 * actions, and updateAction fires them by frame number.
 */
#include "game/enemies/TurretheadEnemy.h"

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/player/BulletDef.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kShootCooldown = "shoot";
constexpr int32_t kFirstShotMin = 30;  // frames after construction, inclusive
constexpr int32_t kFirstShotMax = 60;  // exclusive
constexpr int32_t kBurstCooldownMin = 120, kBurstCooldownMax = 240; // frames, max exclusive
constexpr int32_t kBlastCooldownMin = 240, kBlastCooldownMax = 360;
constexpr float   kDrawScale = 1.1f;
constexpr float   kAimCandidateY = 0.7f; // before normalising: up (-), down (+)
// Absorbs rounding left by the easing, so a finished aim is not queued again.
constexpr float   kAimSame = 0.001f;
// The aims that are chosen have a y of about -0.57, 0 or 0.57, so this threshold tells them apart
// with room to spare.
constexpr float   kAimAnimThreshold = 0.1f;
constexpr int32_t kAimFrames = 24;
constexpr float   kAimMixSeconds = 0.2f;
constexpr int     kAimTrack = 1;
constexpr int32_t kBlastEvery = 3;       // every third attack is a blast
constexpr float   kBurstTurnDegrees = 15.0f;
constexpr int32_t kShootChargeFrames = 60;
constexpr int32_t kShootAttackFrames = 24;
constexpr int32_t kRecoveryFrames = 40;
constexpr int32_t kBlastChargeFrames = 90;
constexpr int32_t kBlastAttackFrames = 60;
constexpr int32_t kBlastFireFrame = 6;
constexpr int32_t kBlastBullets = 6;
// Six bullets leave five gaps of 18 degrees.
const float       kBlastSpread = toRadians(90.0f);

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kAimUp("aim_up", false);
const AnimDef  kAimForward("aim_forward", false);
const AnimDef  kAimDown("aim_down", false);
const AnimDef  kShootChargeAnim("shoot_charge", false);
const AnimDef  kShootAttackAnim("shoot_attack", false);
const AnimDef  kShootRecoveryAnim("shoot_recovery", false);
const AnimDef  kBlastChargeAnim("blast_charge", false);
const AnimDef  kBlastAttackAnim("blast_attack", false);
const SoundDef kShootChargeSound("enemy/turrethead/shoot_charge", kSoundPriorityCommon);
const SoundDef kShootAttackSound("enemy/turrethead/shoot_attack", kSoundPriorityCommon);
const SoundDef kShootRecoverySound("enemy/turrethead/shoot_recovery", kSoundPriorityCommon);
const SoundDef kBlastChargeSound("enemy/turrethead/blast_charge", kSoundPriorityCommon);
const SoundDef kBlastAttackSound("enemy/turrethead/blast_attack", kSoundPriorityCommon);

// Works on the angle alone, so the result has length 1 whatever the length of the input.
Vec2 turned(Vec2 v, float radians) { return Vec2::unitFromAngle(v.angle() + radians); }

} // namespace

EnemyActionTurretheadAim::EnemyActionTurretheadAim(float from, float to)
    : EnemyAction(kEnemyIdle, kIdleAnim), from(from), to(to)
{
}

EnemyActionTurretheadShootCharge::EnemyActionTurretheadShootCharge(Vec2 direction)
    : EnemyAction(kEnemyAttack, kShootChargeAnim, &kShootChargeSound), direction(direction)
{
}

EnemyActionTurretheadShootAttack::EnemyActionTurretheadShootAttack(Vec2 direction)
    : EnemyAction(kEnemyAttack, kShootAttackAnim, &kShootAttackSound), direction(direction)
{
}

EnemyActionTurretheadBlastCharge::EnemyActionTurretheadBlastCharge()
    : EnemyAction(kEnemyAttack, kBlastChargeAnim, &kBlastChargeSound)
{
}

EnemyActionTurretheadBlastAttack::EnemyActionTurretheadBlastAttack(Vec2 direction)
    : EnemyAction(kEnemyAttack, kBlastAttackAnim, &kBlastAttackSound), direction(direction)
{
}

TurretheadEnemy::TurretheadEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindTurrethead, loadEnemyParams(kKindTurrethead))
{
    setSkeleton("turrethead");
    drawScale = kDrawScale;
    if (skeleton) {
        const AnimDef* aims[] = {&kAimUp, &kAimForward, &kAimDown};
        // A mix is set for each ordered pair, six in all, so a change of aim blends over 0.2
        // seconds in either direction.
        for (const AnimDef* from : aims)
            for (const AnimDef* to : aims)
                if (from != to) skeleton->setMix(*from, *to, kAimMixSeconds, false);
    }
    setFacing(sideOfPlayer());
    setCooldown(kShootCooldown, randomInt(kFirstShotMin, kFirstShotMax));
}

void TurretheadEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    // The turn comes first because the aim candidates are built from the facing and lie only on
    // that side.
    if (!p.facingTarget) {
        pushNew<EnemyActionTurn>();
        return;
    }
    const float             fx = float(facing());
    // Normalising (1, 0.7) gives about (0.82, 0.57), so the candidates point 35 degrees up, level
    // and 35 degrees down.
    const std::vector<Vec2> candidates = {Vec2(fx, -kAimCandidateY).normalized(), Vec2(fx, 0.0f).normalized(),
                                          Vec2(fx, kAimCandidateY).normalized()};
    const Vec2              aim = nearestPoint(p.toTarget.normalized(), candidates);
    // aimY holds no left or right, so a raised head stays raised through a turn and needs no new
    // aim if the player is still above.
    if (std::fabs(aim.y - aimY) > kAimSame) {
        pushNew<EnemyActionTurretheadAim>(aimY, aim.y);
        return;
    }
    // Tested after the aim, so the head keeps following the player while the gun is cooling down.
    if (!cooldownReady(kShootCooldown)) {
        planPatrol(p);
        return;
    }
    // Built from the stored aimY and not from the player's place, so shots follow the head. An
    // aimY of -0.57 gives a shot about 30 degrees above level.
    const Vec2 direction = Vec2(fx, aimY).normalized();
    // Attacks 0 and 1 are bursts and 2 is a blast, then 3 and 4 are bursts again. The count rises
    // only when an attack is queued, so turns and patrols do not shift the pattern.
    if (attackCount % kBlastEvery == kBlastEvery - 1) {
        pushNew<EnemyActionTurretheadBlastCharge>();
        pushNew<EnemyActionTurretheadBlastAttack>(direction);
        setCooldown(kShootCooldown, randomInt(kBlastCooldownMin, kBlastCooldownMax));
    } else {
        // The second shot tilts up and the third down, whichever way it faces.
        const float turn = toRadians(kBurstTurnDegrees) * fx;
        pushNew<EnemyActionTurretheadShootCharge>(direction);
        // The three directions are fixed now, so the burst does not follow a player who moves
        // after the charge begins.
        pushNew<EnemyActionTurretheadShootAttack>(direction);
        pushNew<EnemyActionTurretheadShootAttack>(turned(direction, -turn));
        pushNew<EnemyActionTurretheadShootAttack>(turned(direction, turn));
        pushNew<EnemyActionIdle>(kRecoveryFrames, kEnemyIdle, kShootRecoveryAnim, &kShootRecoverySound);
        setCooldown(kShootCooldown, randomInt(kBurstCooldownMin, kBurstCooldownMax));
    }
    ++attackCount;
}

bool TurretheadEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionTurretheadAim::kName)) {
        const auto& aim = static_cast<const EnemyActionTurretheadAim&>(action);
        if (frame == 0 && skeleton) {
            // Chosen by where the aim ends, not where it starts, and played once on frame 0.
            const AnimDef& anim = aim.to < -kAimAnimThreshold ? kAimUp
                                  : aim.to > kAimAnimThreshold ? kAimDown
                                                               : kAimForward;
            skeleton->play(anim, kAimTrack);
        }
        // A quarter sine wave, quick at first and slow at the end. Going from 0 to -0.57, the aim
        // is at about -0.42 on frame 12 and reaches its goal on frame 23, where the sine is 1.
        aimY = aim.from + (aim.to - aim.from) * std::sin(float(frame) / float(kAimFrames - 1) * kHalfPi);
        return frame >= kAimFrames - 1;
    }
    if (isAction(action, EnemyActionTurretheadShootCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, kShootChargeFrames);
        if (frame < kShootChargeFrames - 1) return false;
        // The flash comes on the last frame of the charge, just ahead of the first bullet on frame
        // 0 of the next action. The burst has this one flash for its three shots.
        if (world) world->spawnEnemyShotFx(*this, static_cast<const EnemyActionTurretheadShootCharge&>(action).direction);
        return true;
    }
    if (isAction(action, EnemyActionTurretheadShootAttack::kName)) {
        // Firing on frame 0 of a 24-frame action spaces the shots of a burst 24 frames apart.
        if (frame == 0 && world)
            world->fireEnemyBullet(*this, static_cast<const EnemyActionTurretheadShootAttack&>(action).direction,
                                   kEnemyBulletDefault);
        return frame >= kShootAttackFrames - 1;
    }
    if (isAction(action, EnemyActionTurretheadBlastCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, kBlastChargeFrames);
        return frame >= kBlastChargeFrames - 1;
    }
    if (isAction(action, EnemyActionTurretheadBlastAttack::kName)) {
        if (frame == kBlastFireFrame && world) {
            // Around a level aim to the right the bullets leave at -45, -27, -9, 9, 27 and 45
            // degrees. With an even number of bullets none flies along the aim itself.
            const float first = static_cast<const EnemyActionTurretheadBlastAttack&>(action).direction.angle() -
                                kBlastSpread / 2.0f;
            for (int32_t i = 0; i < kBlastBullets; ++i)
                world->fireEnemyBullet(*this, Vec2::unitFromAngle(first + float(i) * kBlastSpread / 5.0f),
                                       kEnemyBulletSlow);
            // Unlike the fan, this effect ignores the aim and points level along the facing.
            world->spawnEnemyShotFx(*this, Vec2(float(facing()), 0.0f));
        }
        return frame >= kBlastAttackFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createTurretheadEnemy(IWorld* world, Vec2 position) { return new TurretheadEnemy(world, position); }
