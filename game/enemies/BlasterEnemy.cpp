/*
 * Runs an enemy that switches between a patrol choice and an attack choice, with patrolNext
 * remembering which comes next. An attack choice turns, idles, or queues a charge and a shot,
 * depending on the player and the shoot cooldown. updateAction then plays the queued charge and
 * shot frame by frame and leaves other actions to Enemy.
 */
#include "game/enemies/BlasterEnemy.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/player/BulletDef.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kShootCooldown = "shoot";
constexpr int32_t kFirstShotMin = 30;  // frames after construction, inclusive
constexpr int32_t kFirstShotMax = 60;  // exclusive
constexpr int32_t kNextShotMin = 120;  // frames after the decision to shoot, inclusive
constexpr int32_t kNextShotMax = 240;  // exclusive
constexpr float   kSpreadDegrees = 10.0f;
constexpr int32_t kChargeFrames = 60;
constexpr int32_t kShootFrames = 45;

const AnimDef  kChargeAnim("charge", false);
const AnimDef  kAttackAnim("attack", false);
const SoundDef kChargeSound("enemy/blaster/charge", kSoundPriorityCommon);
const SoundDef kShootSound("enemy/blaster/shoot", kSoundPriorityCommon);

} // namespace

EnemyActionBlasterCharge::EnemyActionBlasterCharge() : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound) {}

EnemyActionBlasterShoot::EnemyActionBlasterShoot(Vec2 direction)
    : EnemyAction(kEnemyAttack, kAttackAnim, &kShootSound), direction(direction)
{
}

BlasterEnemy::BlasterEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindBlaster, loadEnemyParams(kKindBlaster))
{
    setSkeleton("blaster");
    setFacing(sideOfPlayer());
    setCooldown(kShootCooldown, randomInt(kFirstShotMin, kFirstShotMax));
}

void BlasterEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    // Set after a shot or after idling without a player, and cleared once a patrol is planned, so
    // one patrol separates those choices.
    if (patrolNext == 1) {
        planPatrol(p);
        patrolNext = 0;
        return;
    }
    if (!p.target) {
        pushShortIdle();
        patrolNext = 1;
    } else if (!p.facingTarget) {
        pushNew<EnemyActionTurn>(); // and the next choice is an attack choice again
    } else if (cooldownReady(kShootCooldown)) {
        // Neither sight nor reach: a present, faced player is enough. The aim
        // is fixed now, a second before the shot.
        const float spread = toRadians(kSpreadDegrees) * random01() * float(randomSign());
        const float angle = offsetTo(*p.target).angle() + spread;
        pushNew<EnemyActionBlasterCharge>();
        pushNew<EnemyActionBlasterShoot>(Vec2::unitFromAngle(angle));
        // Charge and shot take 60 + 45 = 105 frames of this wait, so 15 to 134 frames of it are
        // left when they end.
        setCooldown(kShootCooldown, randomInt(kNextShotMin, kNextShotMax));
        patrolNext = 1;
    } else {
        // patrolNext stays 0 here, so the enemy keeps its attack choice and tests the cooldown
        // again after the idle instead of walking off.
        pushShortIdle();
    }
}

bool BlasterEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionBlasterCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, kChargeFrames);
        // Frames count from 0, so the charge ends on frame 59 after 60 frames.
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionBlasterShoot::kName)) {
        const auto& shoot = static_cast<const EnemyActionBlasterShoot&>(action);
        // The action lasts 45 frames, but the bullet and its effect belong to the first one only.
        if (frame == 0 && world) {
            world->fireEnemyBullet(*this, shoot.direction, kEnemyBulletDefault);
            world->spawnEnemyShotFx(*this, shoot.direction);
        }
        return frame >= kShootFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createBlasterEnemy(IWorld* world, Vec2 position) { return new BlasterEnemy(world, position); }
