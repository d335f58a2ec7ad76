/*
 * Flies a drone in short scouts that steer at the player, broken now and then by a lock-on that
 * arms a turbo. The turbo is not an action of its own but the counter turboFrames: the lock-on
 * fills it, update runs it down, and the scouts read it each frame to choose speed, state,
 * animation and attack boxes. One turbo therefore spans several scouts, and clearing the counter
 * ends it at once, even in the middle of a scout.
 */
#include "game/enemies/FollowDroneEnemy.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"
#include "game/world/IWorld.h"

namespace {

const char* const kTurboCooldown = "turbo";
constexpr float   kDrawScale = 1.15f;
constexpr float   kSteerRate = 1.5f;        // per second
constexpr float   kFlySpeedMin = 40.0f;     // units per second
constexpr float   kFlySpeedMax = 60.0f;
constexpr float   kTopMargin = 40.0f;       // units below the stage's top that end a turbo upward
constexpr float   kLockOnChance = 0.5f;
constexpr int32_t kFirstLockOnMax = 60;     // frames after construction, exclusive
constexpr int32_t kNextLockOnMin = 90;      // frames, inclusive, plus the turbo's length
constexpr int32_t kNextLockOnMax = 180;     // exclusive
constexpr int32_t kHitLockOnDelay = 30;     // frames after a hit at least
constexpr int32_t kScoutMin = 10;           // frames, inclusive
constexpr int32_t kScoutMax = 30;           // exclusive
constexpr int32_t kLockOnFrames = 45;
constexpr int     kShootTextId = 205;       // "SHOOT"

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kFollowAnim("follow", true);
const AnimDef  kAlertAnim("alert", false);
const SoundDef kAlertSound("enemy/follow_drone/alert", kSoundPriorityCommon);

} // namespace

// The animation is left empty because updateAction picks it each frame from the turbo counter.
EnemyActionFollowDroneScout::EnemyActionFollowDroneScout(int32_t frames, Vec2 direction)
    : EnemyActionFlyScout(frames, direction, AnimDef())
{
}

EnemyActionFollowDroneTurbo::EnemyActionFollowDroneTurbo(Vec2 direction)
    : EnemyAction(kEnemyAttack, kAlertAnim, &kAlertSound), direction(direction)
{
}

FollowDroneEnemy::FollowDroneEnemy(IWorld* world, Vec2 position, bool tutorial)
    : FlyingEnemy(world, position, kKindFollowDrone, "follow_drone"), tutorial(tutorial)
{
    drawScale = kDrawScale;
    flySpeed = randomRange(kFlySpeedMin, kFlySpeedMax);
    setCooldown(kTurboCooldown, randomInt(0, kFirstLockOnMax));
}

void FollowDroneEnemy::update(float dt)
{
    // Counted down ahead of the base update, so the contact and top checks below have the last
    // word on the counter before it.
    turboFrames = std::max(turboFrames - 1, 0);
    if (lastContact.touched) {
        // Opposite contacts can sum to no normal: then the heading stays, as a
        // zero heading would never steer away again.
        if (!(lastContact.normal == Vec2())) flightDirection = lastContact.normal;
        turboFrames = 0;
    } else if (turboBlockedAtTop()) {
        turboFrames = 0;
    }
    Enemy::update(dt);
}

bool FollowDroneEnemy::turboBlockedAtTop() const
{
    // Up is negative y. With the stage's top at 0, a drone at y = 30 flying up is stopped if the
    // player is at y = 50, but flies on if the player is at y = 10, above it. Without a player it
    // is stopped.
    if (!world || position.y - world->stageRect().y >= kTopMargin || flightDirection.y >= 0.0f) return false;
    const Entity* player = getPlayer(*world);
    return !player || offsetTo(*player).y >= 0.0f;
}

void FollowDroneEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (p.seen) {
        const Vec2 aim = directionTo(p.seen->position);
        // The counter check keeps a new lock-on from starting during a turbo. A lost roll leaves
        // the cooldown ready, so the next choice, one scout later, rolls again.
        if (turboFrames == 0 && cooldownReady(kTurboCooldown) && random01() < kLockOnChance) {
            pushNew<EnemyActionFollowDroneTurbo>(aim);
            // Gives 270 to 359 frames from the start of the lock-on, so the 45 frames of alert and
            // the 180 of turbo fit inside the shortest wait.
            setCooldown(kTurboCooldown, randomInt(kNextLockOnMin, kNextLockOnMax) + kFollowDroneTurboFrames);
            return;
        }
        // Straight at the player, no graph.
        pushNew<EnemyActionFollowDroneScout>(randomInt(kScoutMin, kScoutMax), aim);
        return;
    }
    pushNew<EnemyActionFollowDroneScout>(randomInt(kScoutMin, kScoutMax), wanderDirection(p));
}

bool FollowDroneEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionFollowDroneScout::kName)) {
        const auto& scout = static_cast<const EnemyActionFollowDroneScout&>(action);
        const bool  turbo = turboFrames >= 1;
        // During a turbo the scout's own direction is ignored, which keeps the flight straight
        // across scout changes.
        if (!turbo) steerToward(scout.direction, kSteerRate, dt);
        // With 90 turbo frames left the multiplier is 2.5, so a cruise of 50 becomes 125 units per
        // second; at 0 left it is 1.
        velocity += flightDirection * (flySpeed * speedMultiplier());
        if (skeleton) skeleton->play(turbo ? kFollowAnim : kIdleAnim);
        // State and boxes are written both ways each frame, because a turbo can end while the same
        // scout goes on and must not leave it armed.
        action.state = turbo ? kEnemyAttack : kEnemyIdle;
        action.attackBoxes = turbo;
        if (turbo) playAttachedSound(kFollowDroneTurboSound);
        return frame >= scout.frames - 1;
    }
    if (isAction(action, EnemyActionFollowDroneTurbo::kName)) {
        flightDirection = static_cast<const EnemyActionFollowDroneTurbo&>(action).direction;
        // Refilled on each frame of the lock-on, since update takes one off each time; the
        // countdown proper starts only after the action ends. No velocity is added here, so the
        // drone hangs in place.
        turboFrames = kFollowDroneTurboFrames;
        if (frame < kLockOnFrames - 1) return false;
        // The last aim.
        if (const Entity* player = world ? getPlayer(*world) : nullptr) flightDirection = directionTo(player->position);
        return true;
    }
    return Enemy::updateAction(action, frame, dt);
}

void FollowDroneEnemy::onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int amount)
{
    turboFrames = 0;
    setCooldown(kTurboCooldown, kHitLockOnDelay);
    Enemy::onDamaged(source, info, result, amount);
}

void FollowDroneEnemy::drawHudOverlay(SpriteBatch& batch)
{
    if (tutorial && isActiveState()) drawTutorialArrow(batch, getText(kShootTextId), 1.0f, 1.0f);
}

Entity* createFollowDroneEnemy(IWorld* world, Vec2 position, bool tutorial)
{
    return new FollowDroneEnemy(world, position, tutorial);
}
