/*
 * Runs a ground enemy that turns to the player, fires a level beam when its cooldown allows, and
 * otherwise changes platform toward the player's height or patrols. The beam is a separate entity
 * in the world: the charge and attack actions fetch it through getBeam each frame and set its
 * state, origin and direction. The charge shows the alert at head height, and the attack fires
 * from lower down.
 */
#include "game/enemies/HBeamEnemy.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/player/Laserbeam.h"
#include "game/world/IWorld.h"

namespace {

const char* const kShootCooldown = "shoot";
const char* const kJumpFallCooldown = "jump_fall";
constexpr int32_t kFirstShotMax = 60;                        // frames after construction, exclusive
constexpr int32_t kNextShotMin = 300, kNextShotMax = 420;    // frames, max exclusive
constexpr int32_t kJumpFallMin = 90, kJumpFallMax = 180;
constexpr float   kDrawScale = 1.25f;
constexpr float   kBeamRange = 600.0f;   // units: a nearer player is fired at even off its ground
constexpr float   kLeastClimb = 100.0f;  // units of height to the player before it jumps or drops
constexpr float   kBeamThickness = 64.0f;
constexpr int32_t kBeamAlertFrames = 120;
constexpr int32_t kBeamFadeFrames = 30;
constexpr int32_t kChargeFrames = 120;
constexpr int32_t kAttackFrames = 120;
constexpr int32_t kRecoveryFrames = 30;
constexpr float   kLowBeamAboveFeet = 40.0f;
constexpr int32_t kShortIdles[] = {5, 10, 20, 40};

const AnimDef kIdleAnim("idle", true);
const AnimDef kChargeAnim("charge", false);
const AnimDef kAttackAnim("attack", false);
const AnimDef kRecoveryAnim("recovery", false);

} // namespace

EnemyActionHBeamCharge::EnemyActionHBeamCharge() : EnemyAction(kEnemyAttack, kChargeAnim) {}

EnemyActionHBeamAttack::EnemyActionHBeamAttack() : EnemyAction(kEnemyAttack, kAttackAnim) {}

HBeamEnemy::HBeamEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindHBeam, loadEnemyParams(kKindHBeam))
{
    setSkeleton("hbeam");
    drawScale = kDrawScale;
    setFacing(sideOfPlayer());
    setCooldown(kShootCooldown, randomIndex(kFirstShotMax));
}

void HBeamEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (!p.facingTarget) {
        pushNew<EnemyActionTurn>();
        return;
    }
    // A reachable player is fired at from any distance; the range counts only for one that cannot
    // be reached.
    if (cooldownReady(kShootCooldown) && p.target && (p.reachable || p.toTarget.length() < kBeamRange)) {
        queueBeam();
        return;
    }
    const JumpOptions options = agent().jumpOptions();
    if (cooldownReady(kJumpFallCooldown) && (options.canJumpUp || options.canDropDown) && p.target) {
        const float dy = p.toTarget.y;
        // Negative y is up. At dy = -150 it jumps if it can; at dy = 150 with only a jump open
        // neither flag is set, and it patrols with the hop cooldown still ready. The signs exclude
        // each other, so at most one flag is true.
        const bool  up = std::fabs(dy) > kLeastClimb && dy < 0.0f && options.canJumpUp;
        const bool  down = std::fabs(dy) > kLeastClimb && dy > 0.0f && options.canDropDown;
        if (up || down) {
            if (up)
                pushJump();
            else
                pushNew<EnemyActionFallThru>();
            pushNew<EnemyActionIdle>(kShortIdles[randomIndex(4)], kEnemyIdle, kIdleAnim);
            setCooldown(kJumpFallCooldown, randomInt(kJumpFallMin, kJumpFallMax));
            return;
        }
    }
    planPatrol(p);
}

void HBeamEnemy::queueBeam()
{
    pushNew<EnemyActionHBeamCharge>();
    pushNew<EnemyActionHBeamAttack>();
    pushNew<EnemyActionIdle>(kRecoveryFrames, kEnemyIdle, kRecoveryAnim);
    // The wait starts with the charge and includes the 270 frames of the whole sequence, so the
    // shortest one leaves 30 frames after the recovery.
    setCooldown(kShootCooldown, randomInt(kNextShotMin, kNextShotMax));
}

// Needs a world, which updateAction checks before calling. The enemy keeps only a reference to the
// beam, so when that no longer yields a Laserbeam a new one is made and added to the world.
Laserbeam& HBeamEnemy::getBeam()
{
    if (auto* live = dynamic_cast<Laserbeam*>(beam.get())) return *live;
    auto* made = new Laserbeam(world, *this, kBeamThickness, kBeamAlertFrames, kBeamFadeFrames, false);
    world->entities().add(made);
    beam = EntityRef::to(made);
    return *made;
}

Vec2 HBeamEnemy::beamOrigin(float lowered)
{
    Vec2 o = boneWorldPosition("Head") - position;
    // Blends only the height: 0 keeps the head's, 1 gives a point 40 units above the feet. For a
    // height of 100 that is 50 - 40 = 10 below the centre. The horizontal offset stays the head's.
    o.y = lerp(o.y, height * 0.5f - kLowBeamAboveFeet, lowered);
    return o;
}

bool HBeamEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    const Vec2 along(float(facing()), 0.0f);
    if (isAction(action, EnemyActionHBeamCharge::kName)) {
        if (world) {
            world->spawnChargeLines(*this, frame, kChargeFrames);
            // Set again on each frame, so the origin follows the head as the animation moves it.
            getBeam().setState(LaserbeamState::Alert, beamOrigin(0.0f), along);
        }
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionHBeamAttack::kName)) {
        // The full lowering applies from the first attack frame, so the beam drops from the
        // alert's height in one step.
        if (world) getBeam().setState(LaserbeamState::Attack, beamOrigin(1.0f), along);
        return frame >= kAttackFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createHBeamEnemy(IWorld* world, Vec2 position) { return new HBeamEnemy(world, position); }
