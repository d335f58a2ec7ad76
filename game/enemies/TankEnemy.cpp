/*
 * Runs a ground enemy that alternates attacks with patrol steps. chooseNextActions reads the
 * target, queues either a spike smash or a charged shot, and sets patrolNext so that the following
 * choice is a patrol. updateAction plays the queued actions by frame number and passes those it
 * does not know to Enemy::updateAction. The smash action carries its own progress: its origin
 * moves on with each spike raised.
 */
#include "game/enemies/TankEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/TankSpike.h"
#include "game/player/BulletDef.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kAttackCooldown = "attack";
constexpr int32_t kFirstAttackMax = 60;   // frames after construction, exclusive
constexpr int32_t kNextAttackMin = 180, kNextAttackMax = 360; // frames, max exclusive
constexpr float   kDrawScale = 1.1f;
constexpr float   kSpikeSpacing = 40.0f;  // units of free ground per spike
constexpr int32_t kMostSpikes = 10;
constexpr int32_t kLeastSmashSpikes = 3;
constexpr float   kSmashDistance = 300.0f; // units: a nearer player is always smashed
constexpr float   kSmashChance = 0.5f;
constexpr int32_t kSmashWindUpFrames = 40;
constexpr int32_t kSmashAttackFrames = 40; // then the smash is Idle
constexpr int32_t kSpikeEvery = 10;        // frames
constexpr int32_t kShortestSmash = 60;
constexpr float   kSpikeScale = 1.0f, kSpikeSkeletonFactor = 0.9f;
constexpr int32_t kChargeFrames = 60;
constexpr int32_t kShootFrames = 60;
constexpr int32_t kShootFireFrame = 6;
constexpr int32_t kFanBullets = 7;
// Seven bullets leave six gaps of about 36.7 degrees.
const float       kFanSpread = toRadians(220.0f);

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kChargeAnim("shoot_charge", false);
const AnimDef  kShootAnim("shoot_attack", false);
const AnimDef  kSmashChargeAnim("smash_charge", false);
const AnimDef  kSmashAnim("smash_attack", false);
const SoundDef kChargeSound("enemy/tank/shoot_charge", kSoundPriorityCommon);
const SoundDef kShootSound("enemy/tank/shoot_attack", kSoundPriorityCommon);
const SoundDef kSmashChargeSound("enemy/tank/smash_charge", kSoundPriorityCommon);

} // namespace

EnemyActionTankCharge::EnemyActionTankCharge() : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound) {}

// No sound is given here, because updateAction plays it with the bullets on frame 6 and not at the
// start of the action.
EnemyActionTankShoot::EnemyActionTankShoot() : EnemyAction(kEnemyAttack, kShootAnim) {}

EnemyActionTankSmash::EnemyActionTankSmash(int32_t count, Vec2 origin)
    : EnemyAction(kEnemyAttack, kSmashAnim), count(count), origin(origin)
{
}

TankEnemy::TankEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindTank, loadEnemyParams(kKindTank))
{
    setSkeleton("tank");
    if (skeleton) skeleton->play(kIdleAnim, 0);
    drawScale = kDrawScale;
    setFacing(sideOfPlayer());
    // The wait is 0 to 59 frames, and patrolNext starts at 0, so the first choice already looks
    // for an attack.
    setCooldown(kAttackCooldown, randomIndex(kFirstAttackMax));
}

void TankEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    // This comes before the target is even considered, so one patrol step follows each attack or
    // lost target whatever the player does.
    if (patrolNext == 1) {
        planPatrol(p);
        patrolNext = 0;
        return;
    }
    if (!p.target) {
        patrolNext = 1;
        pushShortIdle();
        return;
    }
    // A turn leaves patrolNext at 0, so the next choice goes straight back to the attack decision.
    if (!p.facingTarget) {
        pushNew<EnemyActionTurn>();
        return;
    }
    // Waiting is done in short idles, so the target and the facing are checked again between them.
    if (!cooldownReady(kAttackCooldown)) {
        pushShortIdle();
        return;
    }
    // Part of a spike does not count: 130 units ahead give 3, 119 give 2, which is too few for a
    // smash, and 1000 give 25, cut to 10.
    const int32_t count = std::min(int32_t(p.roomAhead / kSpikeSpacing), kMostSpikes);
    // Without reach or room the shot is the only choice. Otherwise a player nearer than 300 units
    // is always smashed, and one further off is smashed half the time.
    if (p.reachable && count >= kLeastSmashSpikes &&
        (std::fabs(p.toTarget.x) < kSmashDistance || random01() < kSmashChance)) {
        pushNew<EnemyActionIdle>(kSmashWindUpFrames, kEnemyAttack, kSmashChargeAnim, &kSmashChargeSound);
        // The origin is the tank's place at the time of the decision, before the wind-up has
        // played.
        pushNew<EnemyActionTankSmash>(count, position);
    } else {
        pushNew<EnemyActionTankCharge>();
        pushNew<EnemyActionTankShoot>();
    }
    setCooldown(kAttackCooldown, randomInt(kNextAttackMin, kNextAttackMax));
    patrolNext = 1;
}

bool TankEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionTankCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, kChargeFrames);
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionTankShoot::kName)) {
        if (frame == kShootFireFrame && world) {
            // Straight up is -pi/2: the fan spans over the top, ignoring the player.
            const float first = -kHalfPi - kFanSpread / 2.0f;
            for (int32_t i = 0; i < kFanBullets; ++i)
                world->fireEnemyBullet(*this, Vec2::unitFromAngle(first + float(i) * kFanSpread / 6.0f),
                                       kEnemyBulletDefault);
            playSound(kShootSound);
            world->spawnEnemyShotFx(*this, Vec2(float(facing()), 0.0f));
        }
        return frame >= kShootFrames - 1;
    }
    if (isAction(action, EnemyActionTankSmash::kName)) {
        auto& smash = static_cast<EnemyActionTankSmash&>(action);
        // The state changes in the middle of the action: spikes can still rise after frame 40
        // while the tank already counts as idle.
        smash.state = frame < kSmashAttackFrames ? kEnemyAttack : kEnemyIdle;
        // Each spike is placed from the one before, so the returned position must be stored back
        // or the whole row would rise in one spot.
        if (frame % kSpikeEvery == 0 && world)
            smash.origin = spawnTankSpike(*world, facing(), smash.origin, kSpikeScale, kSpikeSkeletonFactor);
        // A count of 8 lasts 80 frames, with spikes on frames 0, 10 and so on to 70.
        return frame >= std::max(kSpikeEvery * smash.count, kShortestSmash) - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createTankEnemy(IWorld* world, Vec2 position) { return new TankEnemy(world, position); }
