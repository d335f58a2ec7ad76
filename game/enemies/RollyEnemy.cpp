/*
 * Sends a ground enemy rolling along its platform after a wind-up. chooseNextActions queues
 * charge, roll and recovery together when the cooldown, the room and chance allow, and otherwise
 * patrols. The roll carries its remaining distance in the action, and updateAction counts it down.
 */
#include "game/enemies/RollyEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ContactInfo.h"

namespace {

const char* const kRollCooldown = "roll";
constexpr int32_t kRollCooldownFrames = 150;
constexpr float   kLeastRoom = 80.0f;  // units of free ground ahead for a roll
constexpr float   kLongestRoll = 480.0f;
constexpr float   kRollAnywayChance = 0.3f;
constexpr float   kRollSpeed = 400.0f; // units per second
constexpr int32_t kChargeFrames = 70;
constexpr int32_t kRecoveryFrames = 90;

const AnimDef  kChargeAnim("charge", false);
const AnimDef  kRollAnim("attack", true);
const AnimDef  kRecoveryAnim("recovery", false);
const SoundDef kChargeSound("enemy/rolly/charge", kSoundPriorityCommon);
const SoundDef kRollSound("enemy/rolly/roll", kSoundPriorityCommon);

} // namespace

EnemyActionRollyCharge::EnemyActionRollyCharge() : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound) {}

EnemyActionRollyRoll::EnemyActionRollyRoll(float distance) : EnemyAction(kEnemyAttack, kRollAnim), distance(distance)
{
    attackBoxes = true;
}

RollyEnemy::RollyEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindRolly, loadEnemyParams(kKindRolly))
{
    setSkeleton("rolly");
    setFacing(sideOfPlayer());
}

void RollyEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (p.target && !p.facingTarget) {
        pushNew<EnemyActionTurn>(); // without a player it does not turn here
        return;
    }
    if (!cooldownReady(kRollCooldown) || p.roomAhead < kLeastRoom) {
        planPatrol(p);
        return;
    }
    // The roll is measured by the ground, not by the player: with 300 units of room and a player
    // 200 away it rolls all 300 and passes through.
    const float reach = std::min(p.roomAhead, kLongestRoll);
    const bool  inReach = p.reachable && std::fabs(p.toTarget.x) <= reach;
    // With no player within the roll it still goes three times in ten.
    if (!inReach && random01() >= kRollAnywayChance) {
        planPatrol(p);
        return;
    }
    pushNew<EnemyActionRollyCharge>();
    pushNew<EnemyActionRollyRoll>(reach);
    pushNew<EnemyActionIdle>(kRecoveryFrames, kEnemyIdle, kRecoveryAnim);
    // Counted from the choice, so the 150 frames already run during the 70 of charge, the roll and
    // the recovery.
    setCooldown(kRollCooldown, kRollCooldownFrames);
}

bool RollyEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionRollyCharge::kName)) return frame >= kChargeFrames - 1;
    if (isAction(action, EnemyActionRollyRoll::kName)) {
        auto& roll = static_cast<EnemyActionRollyRoll&>(action);
        velocity.x += float(facing()) * kRollSpeed;
        roll.distance -= kRollSpeed * dt;
        playAttachedSound(kRollSound);
        // Only a side contact counts; the floor it rolls on must not end the roll.
        const bool blockedSideways = lastContact.touched && (lastContact.sides & (kSideRight | kSideLeft)) != 0;
        return roll.distance <= 0.0f || blockedSideways;
    }
    return Enemy::updateAction(action, frame, dt);
}

void RollyEnemy::afterSkeletonUpdate()
{
    // Only bit 0 is touched, so other flip bits keep their value.
    if (facing() == 1)
        flipFlags |= 1;
    else
        flipFlags &= ~1;
}

Entity* createRollyEnemy(IWorld* world, Vec2 position) { return new RollyEnemy(world, position); }
