/*
 * Runs a ground enemy that picks its next actions in a fixed order: turn to the player, flame, hop
 * to another platform, patrol. A flame is queued as charge, shoot and recovery, and its direction
 * is settled at that moment. updateAction then plays the charge and the shot frame by frame,
 * asking flameShapeAt for the length and angle of each frame's bullets. Two named cooldowns space
 * the flames and the hops.
 */
#include "game/enemies/FlamethrowerEnemy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kShootCooldown = "shoot";
const char* const kJumpFallCooldown = "jump_fall";
constexpr int32_t kFirstShotMax = 60;                       // frames after construction, exclusive
constexpr int32_t kNextShotMin = 300, kNextShotMax = 420;   // frames, max exclusive
constexpr int32_t kJumpFallMin = 90, kJumpFallMax = 180;
constexpr float   kFlameReach = 600.0f;  // units to the player
constexpr float   kLevelHeight = 100.0f; // units: a player about level is followed up or down
constexpr int32_t kChargeFrames = 60;
constexpr int32_t kShootFrames = 120;
constexpr int32_t kRecoveryFrames = 45;
constexpr float   kFlameRange = 200.0f;  // units at full length
constexpr float   kSweepDegrees = 5.0f;
constexpr int32_t kShortIdles[] = {5, 10, 20, 40};

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kChargeUp("charge_up", false);
const AnimDef  kChargeDown("charge_down", false);
const AnimDef  kAttackUp("attack_up", false);
const AnimDef  kAttackDown("attack_down", false);
const AnimDef  kRecoveryAnim("recovery", false);
const SoundDef kChargeSound("enemy/flamethrower/charge", kSoundPriorityCommon);
const SoundDef kFlameSound("enemy/flamethrower/attack", kSoundPriorityCommon);

} // namespace

FlameShape flameShapeAt(int32_t frame, int32_t facing)
{
    const float u = float(frame) / float(kShootFrames);
    if (u < 0.25f) {
        // Grows to 0.4 by a sixth of the way and holds.
        const float k = std::min(1.0f, inverseLerp(u, 0.0f, 0.25f) * 1.5f);
        // At frame 10, u is 0.083 and k is 0.5, so the length is sin(45 degrees) * 0.4 = 0.28,
        // about 57 units of the 200.
        return {std::sin(k * kHalfPi) * 0.4f, 0.0f};
    }
    // One sweep of 5 degrees up and down over the last 70 %, lengthening to
    // full, holding and dying away over the last tenth.
    const float v = inverseLerp(u, 0.25f, 1.0f);
    // The facing factor mirrors the sweep between left and right. The sine makes one full turn
    // from v = 0.3, which is frame 57, so the flame is back near its base direction at the end.
    const float sweep = toRadians(float(facing) * -kSweepDegrees) * std::sin(inverseLerp(v, 0.3f, 1.0f) * kTwoPi);
    // The second term starts at 0.4, the length held up to frame 30, and runs out at v = 0.15
    // while the envelope grows; without it the flame would snap short where the two parts meet.
    const float length = fadeEnvelopeSine(v, 0.2f, 0.7f, 0.1f) + (1.0f - inverseLerp(v, 0.0f, 0.15f)) * 0.4f;
    return {length, sweep};
}

// The base is built before the member, and direction here names the parameter, so the animation is
// chosen from the argument.
EnemyActionFlamethrowerCharge::EnemyActionFlamethrowerCharge(Vec2 direction)
    : EnemyAction(kEnemyAttack, direction.y < 0.0f ? kChargeUp : kChargeDown, &kChargeSound), direction(direction)
{
}

EnemyActionFlamethrowerShoot::EnemyActionFlamethrowerShoot(Vec2 direction)
    : EnemyAction(kEnemyAttack, direction.y < 0.0f ? kAttackUp : kAttackDown), direction(direction)
{
}

FlamethrowerEnemy::FlamethrowerEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindFlamethrower, loadEnemyParams(kKindFlamethrower))
{
    setSkeleton("flamethrower");
    setFacing(sideOfPlayer());
    setCooldown(kShootCooldown, randomIndex(kFirstShotMax));
}

Vec2 FlamethrowerEnemy::headOffset() { return boneWorldPosition("Head") - position; }

void FlamethrowerEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (!p.facingTarget) {
        pushNew<EnemyActionTurn>();
        return;
    }
    if (cooldownReady(kShootCooldown) && p.target && p.toTarget.length() < kFlameReach) {
        queueFlame(*p.target);
        return;
    }
    const JumpOptions options = agent().jumpOptions();
    const bool move = cooldownReady(kJumpFallCooldown) && (options.canJumpUp || options.canDropDown);
    if (move && p.target && std::fabs(p.toTarget.y) < kLevelHeight) {
        // Even odds when both are possible.
        const int32_t r = randomIndex(2);
        // At least one way is open here. With only the jump open, a roll of 1 falls through to the
        // last branch and still jumps; with only the drop open, either roll drops.
        if (r == 0 && options.canJumpUp)
            pushJump();
        else if (options.canDropDown)
            pushNew<EnemyActionFallThru>();
        else
            pushJump();
        // The index range must match the number of entries in kShortIdles.
        pushNew<EnemyActionIdle>(kShortIdles[randomIndex(4)], kEnemyIdle, kIdleAnim);
        setCooldown(kJumpFallCooldown, randomInt(kJumpFallMin, kJumpFallMax));
        return;
    }
    planPatrol(p);
}

void FlamethrowerEnemy::queueFlame(const Entity& player)
{
    const float             fx = float(facing());
    const std::vector<Vec2> candidates = {Vec2(fx, -1.0f).normalized(), Vec2(fx, 1.0f).normalized(), Vec2(fx, 0.0f)};
    // All candidates are unit vectors, so the nearest point is also the smallest angle, with the
    // switch at 22.5 degrees. Facing right with the player at (300, -100), the unit offset (0.95,
    // -0.32) lies 0.32 from level and 0.46 from the upward diagonal, so the flame goes level.
    // Charge and shot share this result and do not follow the player afterwards.
    const Vec2              direction = nearestPoint(offsetTo(player).normalized(), candidates);
    pushNew<EnemyActionFlamethrowerCharge>(direction);
    pushNew<EnemyActionFlamethrowerShoot>(direction);
    pushNew<EnemyActionIdle>(kRecoveryFrames, kEnemyIdle, kRecoveryAnim);
    // Set as the charge is queued, so the wait also covers the 225 frames of charge, flame and
    // recovery.
    setCooldown(kShootCooldown, randomInt(kNextShotMin, kNextShotMax));
}

bool FlamethrowerEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionFlamethrowerCharge::kName)) {
        if (world) world->spawnChargeLines(*this, frame, kChargeFrames);
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionFlamethrowerShoot::kName)) {
        const auto&      shoot = static_cast<const EnemyActionFlamethrowerShoot&>(action);
        const FlameShape shape = flameShapeAt(frame, facing());
        // The head offset is read again each frame, so the flame's root follows the animated bone.
        if (world)
            world->fireBulletPairFromCentre(*this, headOffset(), shape.length * kFlameRange,
                                            shoot.direction.angle() + shape.extraAngle);
        playAttachedSound(kFlameSound);
        return frame >= kShootFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createFlamethrowerEnemy(IWorld* world, Vec2 position) { return new FlamethrowerEnemy(world, position); }
