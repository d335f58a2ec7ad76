/*
 * Runs a flying enemy that mixes short flights with a charge followed by one shot.
 * chooseNextActions looks at the player once and queues actions; updateAction carries each out
 * frame by frame and returns true on its last frame. The methods meet in flightDirection: scouts
 * steer it, charge and shot set it to the aim, update trails displayDirection behind it, and
 * afterSkeletonUpdate puts that trailing direction on the head bone.
 */
#include "game/enemies/BlasterDroneEnemy.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyRigs.h"
#include "game/player/BulletDef.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kShootCooldown = "shoot";
const char* const kGunBone = kBlasterDroneBones[0]; // "Head"
constexpr float   kCruiseSpeed = 70.0f;     // units per second
constexpr float   kSteerRate = 1.8f;        // per second
constexpr float   kHeadDamping = 0.005f;    // the gap left after a second
constexpr float   kBackOffRange = 120.0f;   // closer than this, the drone backs off ...
constexpr float   kBackOffPath = 150.0f;    // ... to a cell this far along the graph
constexpr int32_t kFirstShotMin = 60;       // frames after construction, inclusive
constexpr int32_t kFirstShotMax = 120;      // exclusive
constexpr int32_t kNextShotMin = 120;       // frames, inclusive
constexpr int32_t kNextShotMax = 240;       // exclusive
constexpr int32_t kScoutMin = 10;           // frames of a short scout, inclusive
constexpr int32_t kScoutMax = 30;           // exclusive
// The upper bound is exclusive here as well, so these scouts last 30 to 59 frames.
constexpr int32_t kChaseMin = 30;           // frames of a scout toward or away from the player
constexpr int32_t kChaseMax = 60;
constexpr int32_t kChargeFrames = 45;
constexpr int32_t kShootFrames = 60;

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kChargeAnim("charge", false);
const AnimDef  kAttackAnim("attack", false);
const SoundDef kChargeSound("enemy/blaster_drone/charge", kSoundPriorityCommon);
const SoundDef kAttackSound("enemy/blaster_drone/attack", kSoundPriorityCommon);

} // namespace

EnemyActionBlasterDroneScout::EnemyActionBlasterDroneScout(int32_t frames, Vec2 direction)
    : EnemyActionFlyScout(frames, direction, kIdleAnim)
{
}

EnemyActionBlasterDroneCharge::EnemyActionBlasterDroneCharge(Vec2 direction)
    : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound), direction(direction)
{
}

EnemyActionBlasterDroneShoot::EnemyActionBlasterDroneShoot(Vec2 direction)
    : EnemyAction(kEnemyAttack, kAttackAnim, &kAttackSound), direction(direction)
{
}

BlasterDroneEnemy::BlasterDroneEnemy(IWorld* world, Vec2 position)
    : FlyingEnemy(world, position, kKindBlasterDrone, "blasterdrone"), displayDirection(flightDirection)
{
    // The first shot waits 60 to 119 frames, so a new drone does not fire the moment it sees the
    // player.
    setCooldown(kShootCooldown, randomInt(kFirstShotMin, kFirstShotMax));
}

void BlasterDroneEnemy::update(float dt)
{
    // Blending two unit vectors gives a shorter one, for instance (0.5, 0.5) with length 0.71
    // halfway from (1, 0) to (0, 1), so the result is normalized to stay a unit direction.
    displayDirection = Vec2::damp(displayDirection, flightDirection, kHeadDamping, dt).normalized();
    Enemy::update(dt);
}

void BlasterDroneEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    // Ground below comes before everything else, even a shot that is ready: the drone first makes
    // a short flight of 10 to 29 frames.
    if (groundBelow()) {
        pushNew<EnemyActionBlasterDroneScout>(randomInt(kScoutMin, kScoutMax), randomFlyDirection());
        return;
    }
    // Seen with the shot ready: it shoots, however close the player is.
    if (p.seen && cooldownReady(kShootCooldown)) {
        // Both actions get this one aim, so the bullet goes to where the player was when the
        // charge was chosen, and moving during the charge dodges it.
        const Vec2 aim = directionTo(p.seen->position);
        pushNew<EnemyActionBlasterDroneCharge>(aim);
        pushNew<EnemyActionBlasterDroneShoot>(aim);
        // The wait counts from the decision, not from the shot: charge and shot use 45 + 60 = 105
        // frames of it, which leaves 15 to 134 frames after they end.
        setCooldown(kShootCooldown, randomInt(kNextShotMin, kNextShotMax));
        return;
    }
    if (p.target) {
        // Reached unseen or while the shot cools down, since only the player's presence counts
        // here. At exactly 120 the drone still approaches.
        const Vec2 direction = offsetTo(*p.target).length() < kBackOffRange ? navDirectionTo(p.target, kBackOffPath)
                                                                            : navDirectionToward(p);
        pushNew<EnemyActionBlasterDroneScout>(randomInt(kChaseMin, kChaseMax), direction);
        return;
    }
    // Without a player the new heading is set at once, so the scout has no turn left to make; the
    // head still follows with its lag.
    flightDirection = randomNeighbourDirection();
    pushNew<EnemyActionBlasterDroneScout>(randomInt(kScoutMin, kScoutMax), flightDirection);
}

bool BlasterDroneEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionBlasterDroneScout::kName)) {
        const auto& scout = static_cast<const EnemyActionBlasterDroneScout&>(action);
        steerToward(scout.direction, kSteerRate, dt);
        // Steering comes first, so this frame's push already follows the turned heading.
        velocity += flightDirection * kCruiseSpeed;
        // Frames count from 0, so a scout of 10 frames ends on frame 9.
        return frame >= scout.frames - 1;
    }
    if (isAction(action, EnemyActionBlasterDroneCharge::kName)) {
        // Still, the head turning to the aim.
        flightDirection = static_cast<const EnemyActionBlasterDroneCharge&>(action).direction;
        if (world) world->spawnChargeLines(*this, frame, kChargeFrames);
        return frame >= kChargeFrames - 1;
    }
    if (isAction(action, EnemyActionBlasterDroneShoot::kName)) {
        const Vec2 aim = static_cast<const EnemyActionBlasterDroneShoot&>(action).direction;
        flightDirection = aim;
        // Only the first frame fires; the remaining frames just hold the aim.
        if (frame == 0 && world) {
            world->fireEnemyBullet(*this, aim, kEnemyBulletDefault);
            world->spawnEnemyShotFx(*this, aim);
        }
        return frame >= kShootFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

void BlasterDroneEnemy::afterSkeletonUpdate()
{
    skel::Bone* head = turningBone(kGunBone);
    if (!head) return;
    setBoneRotation(head, displayDirection.angle());
    // The rotation was changed after the skeleton's own update, so the world transforms are
    // computed again; otherwise the head would keep its animated pose.
    skeleton->updateWorldTransform();
}

Entity* createBlasterDroneEnemy(IWorld* world, Vec2 position) { return new BlasterDroneEnemy(world, position); }
