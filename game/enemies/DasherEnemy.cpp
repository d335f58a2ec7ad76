/*
 * Runs a ground enemy that announces a dash, dashes and recovers. chooseNextActions starts one
 * only on the ground and facing the target: level at a reachable player, diagonal at one it sees
 * but can't reach. updateAction plays each action by frame number, and solidMask reads a flag that
 * the running dash sets to choose what the body collides with. A dash that ends in the air puts a
 * float before the recovery.
 */
#include "game/enemies/DasherEnemy.h"

#include <cmath>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ContactInfo.h"
#include "game/world/IWorld.h"

namespace {

const char* const kAttackCooldown = "attack";
constexpr int32_t kFirstAttackMin = 30, kFirstAttackMax = 60;  // frames, max exclusive
constexpr int32_t kNextAttackMin = 120, kNextAttackMax = 240;
constexpr float   kPatrolChance = 0.1f;     // a ready dash still patrols this often
constexpr float   kBodyAttackScale = 0.8f;  // the attack box, of the body's size
constexpr float   kWarningLength = 240.0f;  // units
constexpr float   kWarningScale = 0.8f;
constexpr int32_t kChargeFrames = 45;
constexpr float   kDashDistance = 240.0f;   // units
constexpr int32_t kDashFrames = 40;
constexpr int32_t kThroughPlatformFrames = 8;
constexpr float   kSpeedJitter = 0.3f;
constexpr int32_t kRecoveryFrames = 30;
constexpr int32_t kFloatHang = 6;           // frames before the float moves
constexpr float   kFloatSpeed = 160.0f;     // units per second
constexpr float   kFloatRise = 40.0f;       // units
constexpr int32_t kFloatRiseFrames = 16;
constexpr int32_t kPassPlatformsMask = 9;

const AnimDef  kChargeAnim("charge", false);
const AnimDef  kDashAnim("attack", true);
const AnimDef  kFloatAnim("float", true);
const AnimDef  kRecoveryAnim("recovery", false);
const SoundDef kChargeSound("enemy/dasher/charge", kSoundPriorityCommon);
const SoundDef kDashSound("enemy/dasher/attack", kSoundPriorityCommon);
const SoundDef kFloatSound("enemy/dasher/float", kSoundPriorityLoud);

// Ranges from 0.7 to 1.3, so a level dash of 240 units covers between 168 and 312 when nothing
// blocks it.
float randomSpeedFactor() { return 1.0f + random01() * kSpeedJitter * float(randomSign()); }

} // namespace

EnemyActionDasherCharge::EnemyActionDasherCharge(Vec2 direction)
    : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound), direction(direction)
{
}

// Stores x without its sign because updateAction multiplies it by the current facing on each
// frame; that is how a change of facing at a wall reverses the rest of the dash. The y keeps its
// sign.
EnemyActionDasherDash::EnemyActionDasherDash(Vec2 direction, bool randomSpeed)
    : EnemyAction(kEnemyAttack, kDashAnim), direction(std::fabs(direction.x), direction.y), randomSpeed(randomSpeed)
{
    gravity = false;
    attackBoxes = true;
    if (randomSpeed) speedFactor = randomSpeedFactor();
}

EnemyActionDasherFloat::EnemyActionDasherFloat(float direction)
    : EnemyAction(kEnemyIdle, kFloatAnim, &kFloatSound), direction(direction), speedFactor(randomSpeedFactor())
{
    gravity = false;
}

DasherEnemy::DasherEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindDasher, loadEnemyParams(kKindDasher))
{
    setSkeleton("dasher");
    if (skeleton) skeleton->listener = nullptr; // its animation events reach nobody
    setFacing(sideOfPlayer());
    setCooldown(kAttackCooldown, randomInt(kFirstAttackMin, kFirstAttackMax));
    // A body that can be hit but never hurts, and a smaller box that hurts.
    boxes.clear();
    EnemyBox body;
    body.rect = Rect::centredOn({}, width, height);
    body.body = true;
    boxes.push_back(body);
    EnemyBox attack;
    attack.rect = Rect::centredOn({}, width * kBodyAttackScale, height * kBodyAttackScale);
    attack.attack = true;
    boxes.push_back(attack);
}

// updateAction writes throughPlatforms while the dash runs, so the usual mask is back as soon as
// the flag drops or another action takes over.
int32_t DasherEnemy::solidMask() const
{
    const EnemyAction* a = currentAction();
    if (a && isAction(*a, EnemyActionDasherDash::kName) && static_cast<const EnemyActionDasherDash*>(a)->throughPlatforms)
        return kPassPlatformsMask;
    return Enemy::solidMask();
}

void DasherEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (!isOnGround()) {
        pushShortIdle();
        return;
    }
    if (!p.facingTarget) {
        pushNew<EnemyActionTurn>();
        return;
    }
    if (!cooldownReady(kAttackCooldown) || random01() < kPatrolChance) {
        planPatrol(p);
        return;
    }
    const float fx = float(facing());
    if (p.reachable) {
        queueDash({fx, 0.0f}, true);
    } else if (p.seen) {
        // Up-forward or down-forward, whichever points nearer the player.
        const std::vector<Vec2> candidates = {Vec2(fx, -1.0f).normalized(), Vec2(fx, 1.0f).normalized()};
        // The candidates have length 1, so the player's offset is normalised to compare directions
        // only. Facing right with the player at (100, -60), the aim is (0.86, -0.51): about 0.25
        // from the upward candidate (0.71, -0.71) and 1.23 from the downward one, so the dash goes
        // up.
        queueDash(nearestPoint(p.toTarget.normalized(), candidates), false);
    } else {
        planPatrol(p);
    }
}

void DasherEnemy::queueDash(Vec2 direction, bool randomSpeed)
{
    pushNew<EnemyActionDasherCharge>(direction);
    pushNew<EnemyActionDasherDash>(direction, randomSpeed);
    pushNew<EnemyActionIdle>(kRecoveryFrames, kEnemyIdle, kRecoveryAnim);
    // Charge, dash and recovery take 45 + 40 + 30 = 115 frames and the cooldown at least 120, so
    // it outlasts them unless a float comes between.
    setCooldown(kAttackCooldown, randomInt(kNextAttackMin, kNextAttackMax));
}

bool DasherEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionDasherCharge::kName)) {
        // Spawned once and given the length of the charge. The charge's direction keeps the sign
        // of x, unlike the dash's, so the line needs no facing.
        if (frame == 0 && world)
            world->spawnWarningLine(*this, static_cast<const EnemyActionDasherCharge&>(action).direction * kWarningLength,
                                    kWarningScale, kChargeFrames);
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionDasherDash::kName)) {
        auto&       dash = static_cast<EnemyActionDasherDash&>(action);
        const float speed = jumpSpeedAt(kDashDistance, kDashFrames, frame);
        velocity += Vec2(float(facing()) * dash.direction.x * dash.speedFactor, dash.direction.y) * speed;
        // randomSpeed also marks the level dash: only a diagonal one passes platforms, on its
        // frames 0 to 7.
        dash.throughPlatforms = !dash.randomSpeed && frame < kThroughPlatformFrames;
        // A wall turns the rest of the dash around.
        if (lastContact.touched) {
            if ((lastContact.sides & kSideRight) && facing() == -1)
                setFacing(1);
            else if ((lastContact.sides & kSideLeft) && facing() == 1)
                setFacing(-1);
        }
        playAttachedSound(kDashSound);
        if (frame < kDashFrames - 1) return false;
        // The float goes in ahead of the recovery already queued, so that one plays after the
        // landing. It gets a signed x, fixed here, and doesn't follow later turns.
        if (!isOnGround())
            insertActionAfterCurrent(std::make_unique<EnemyActionDasherFloat>(float(facing()) * dash.direction.x));
        return true;
    }
    if (isAction(action, EnemyActionDasherFloat::kName)) {
        if (frame < kFloatHang) return false;
        auto&         fl = static_cast<EnemyActionDasherFloat&>(action);
        const int32_t f = frame - kFloatHang;
        velocity.x += fl.direction * fl.speedFactor * kFloatSpeed;
        if (f < kFloatRiseFrames) velocity.y -= jumpSpeedAt(kFloatRise, kFloatRiseFrames, f);
        // Gravity stays off for the 6 hanging and 16 rising frames and comes on at frame 22. The
        // float has no frame limit: from frame 6 on, only touching the ground completes it.
        fl.gravity = f >= kFloatRiseFrames;
        return isOnGround();
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createDasherEnemy(IWorld* world, Vec2 position) { return new DasherEnemy(world, position); }
