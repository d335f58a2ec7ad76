/*
 * Flies an enemy in short hops and, when the player is well placed below, sends it straight down
 * in a three-part attack. On an empty queue chooseNextActions pushes either one scout, or charge,
 * drill and impact together; updateAction then runs the front action frame by frame, and returning
 * true moves the queue on. A scout lasts at most 29 frames, so the choice is soon made again from
 * a new perception. The drill reach and hover height persist between choices until a drill is
 * queued.
 */
#include "game/enemies/DrillerEnemy.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyRigs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ContactInfo.h"
#include "game/world/IWorld.h"
#include "game/world/NavGraph.h"

namespace {

const char* const kDrillCooldown = "drill";
const char* const kLookBone = kDrillerBones[0];        // "LookDir"
constexpr float   kSteerRate = 2.0f;           // per second
constexpr float   kFlySpeedMin = 60.0f;        // units per second
constexpr float   kFlySpeedMax = 80.0f;
constexpr float   kDrillReachMin = 40.0f;      // units
constexpr float   kDrillReachMax = 80.0f;
constexpr float   kHoverHeightMin = 120.0f;    // units above the player
constexpr float   kHoverHeightMax = 240.0f;
constexpr float   kHoverBelowTop = 80.0f;      // the hover point stays this far below the stage's top
constexpr float   kDrillDepthMin = 80.0f;      // the player this far below at least ...
constexpr float   kDrillDepthMax = 240.0f;     // ... and less than this
constexpr float   kClimbStretch = 1.5f;        // steeper climbs and descents toward the hover point
constexpr int32_t kScoutMin = 10;              // frames, inclusive
constexpr int32_t kScoutMax = 30;              // exclusive
constexpr int32_t kNextDrillMin = 120;         // frames, inclusive
constexpr int32_t kNextDrillMax = 360;         // exclusive
constexpr int32_t kChargeFrames = 30;
constexpr float   kWarningReach = 1000.0f;     // units down
constexpr int32_t kWarningMask = 9;            // solids and trap blocks, not one-way platforms
constexpr float   kWarningScale = 0.8f;
constexpr float   kDiveSpeed = 240.0f;         // units per second, once settled
constexpr float   kDiveBoost = 160.0f;         // units the boost adds ...
constexpr int32_t kDiveBoostFrames = 40;       // ... over these frames
constexpr int32_t kImpactArmedFrames = 15;
constexpr float   kReboundHeight = 40.0f;      // units
constexpr int32_t kReboundFrames = 30;
// The 15 armed frames plus the 30 of the rebound: a change to either part has to be carried over
// here.
constexpr int32_t kImpactFrames = 45;

const AnimDef  kIdleAnim("idle", true);
const AnimDef  kChargeAnim("charge", false);
const AnimDef  kDrillAnim("drill", true);
const AnimDef  kImpactAnim("impact", false);
const SoundDef kChargeSound("enemy/driller/charge", kSoundPriorityCommon);
const SoundDef kDrillSound("enemy/driller/drill", kSoundPriorityCommon);
const SoundDef kImpactSound("enemy/driller/impact", kSoundPriorityCommon);

} // namespace

EnemyActionDrillerScout::EnemyActionDrillerScout(int32_t frames, Vec2 direction)
    : EnemyActionFlyScout(frames, direction, kIdleAnim)
{
}

// The state is already Attack during the wind-up, so updateAlert starts the alert here and does
// not restart it for the dive.
EnemyActionDrillerCharge::EnemyActionDrillerCharge() : EnemyAction(kEnemyAttack, kChargeAnim, &kChargeSound) {}

EnemyActionDrillerDrill::EnemyActionDrillerDrill() : EnemyAction(kEnemyAttack, kDrillAnim, &kDrillSound)
{
    // publishBoxes needs both this flag and the Attack state before the body's box can hurt.
    attackBoxes = true;
}

EnemyActionDrillerImpact::EnemyActionDrillerImpact() : EnemyAction(kEnemyAttack, kImpactAnim, &kImpactSound)
{
    attackBoxes = true;
}

DrillerEnemy::DrillerEnemy(IWorld* world, Vec2 position) : FlyingEnemy(world, position, kKindDriller, "driller")
{
    // Drawn once for the enemy's life; rerollRanges leaves the speed alone.
    flySpeed = randomRange(kFlySpeedMin, kFlySpeedMax);
    drillReach = randomRange(kDrillReachMin, kDrillReachMax);
    hoverHeight = randomRange(kHoverHeightMin, kHoverHeightMax);
}

void DrillerEnemy::rerollRanges()
{
    drillReach = randomRange(kDrillReachMin, kDrillReachMax);
    hoverHeight = randomRange(kHoverHeightMin, kHoverHeightMax);
}

Vec2 DrillerEnemy::hoverPoint(const Entity& player) const
{
    // y grows downward. With the stage's top at 0, the player at y 150 and a hover height of 200,
    // the point would be at -50 and is lowered to 80, which is 70 above the player.
    Vec2 point = player.position + Vec2(0.0f, -hoverHeight);
    if (world) point.y = std::max(point.y, world->stageRect().y + kHoverBelowTop);
    return point;
}

void DrillerEnemy::chooseNextActions()
{
    const int32_t scoutFrames = randomInt(kScoutMin, kScoutMax);
    // Ground close below: only rise, whatever the player does.
    if (groundBelow()) {
        pushNew<EnemyActionDrillerScout>(scoutFrames, randomFlyDirection());
        return;
    }
    const Perception p = agent().findTarget();
    // True only with both a target and a world, so the code under the next test may dereference
    // either.
    const bool clear = p.target && world && !raycastSolids(*world, position, p.target->position, solidMask()).hit;
    // A cooldown that was never set counts as ready, so the first drill needs no wait. While it
    // runs, the driller heads for the player itself by the last line here, not for the hover
    // point.
    if (clear && cooldownReady(kDrillCooldown)) {
        const Vec2 d = offsetTo(*p.target);
        if (std::fabs(d.x) < drillReach && d.y >= kDrillDepthMin && d.y < kDrillDepthMax) {
            pushNew<EnemyActionDrillerCharge>();
            pushNew<EnemyActionDrillerDrill>();
            pushNew<EnemyActionDrillerImpact>();
            // Counted from the moment of queueing, so the charge, dive and impact use up part of
            // these 120 to 359 frames.
            setCooldown(kDrillCooldown, randomInt(kNextDrillMin, kNextDrillMax));
            rerollRanges();
            return;
        }
        // Toward the hover point along the graph, or straight at it when the
        // graph has no cell on the way.
        const Vec2 point = hoverPoint(*p.target);
        Rect       cell;
        Vec2       direction = world->navGraph().pathTo(*this, point, cell) ? directionTo(Rect::randomPoint(cell))
                                                                           : directionTo(point);
        // Stretched before normalizing, so only the angle changes: (0.6, 0.8) becomes (0.6, 1.2),
        // then about (0.45, 0.89).
        direction.y *= kClimbStretch;
        pushNew<EnemyActionDrillerScout>(scoutFrames, direction.normalized());
        return;
    }
    // Reached with no target, a blocked line or a running cooldown.
    pushNew<EnemyActionDrillerScout>(scoutFrames, navDirectionToward(p));
}

bool DrillerEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionDrillerScout::kName)) {
        const auto& scout = static_cast<const EnemyActionDrillerScout&>(action);
        steerToward(scout.direction, kSteerRate, dt);
        // The velocity follows flightDirection; the scout's own direction is only the goal given
        // to steerToward.
        velocity += flightDirection * flySpeed;
        // Frames count from 0, so a scout of 10 frames ends on frame 9.
        return frame >= scout.frames - 1;
    }
    if (isAction(action, EnemyActionDrillerCharge::kName)) {
        // Only on the first frame, or each frame of the charge would spawn another line.
        if (frame == 0 && world) {
            const SolidHit hit = raycastSolids(*world, position, position + Vec2(0.0f, kWarningReach), kWarningMask);
            world->spawnWarningLine(*this, {0.0f, hit.hit ? hit.distance : kWarningReach}, kWarningScale,
                                    kChargeFrames);
        }
        return frame >= kChargeFrames - 1;
    }
    // The dive has no frame limit; only a contact ends it. Enemy::update moves the body after the
    // queue has run, so the contact read here comes from an earlier move.
    if (isAction(action, EnemyActionDrillerDrill::kName)) {
        // Struck the ground: the flying mask lets one-way platforms through,
        // as the warning line does.
        if (lastContact.sides & kSideTop) {
            // The drill's sound is a loop: it ends with the dive.
            if (action.soundInstance != 0) Audio::stop(action.soundInstance);
            // runQueue lets a finished action's sound play on, so the loop has to be stopped by
            // hand here; clearActions does the same when the dive is cut short.
            action.soundInstance = 0;
            return true;
        }
        // The frame is held at 40, so a longer dive stays at the end of the boost curve.
        velocity.y += kDiveSpeed + jumpSpeedAt(kDiveBoost, kDiveBoostFrames, std::min(frame, kDiveBoostFrames));
        return false;
    }
    if (isAction(action, EnemyActionDrillerImpact::kName)) {
        const bool armed = frame < kImpactArmedFrames;
        // Rewritten every frame: frames 0 to 14 are Attack, 15 to 44 Idle. The boxes are published
        // after the queue runs, so the change counts in the same update.
        action.state = armed ? kEnemyAttack : kEnemyIdle;
        action.attackBoxes = armed;
        // The rebound has its own clock, 0 to 29, starting when the armed frames are over.
        if (!armed) velocity.y -= jumpSpeedAt(kReboundHeight, kReboundFrames, frame - kImpactArmedFrames);
        return frame >= kImpactFrames - 1;
    }
    // Spawning, stuns, the kill and other shared actions go to the generic handler.
    return Enemy::updateAction(action, frame, dt);
}

void DrillerEnemy::afterSkeletonUpdate()
{
    skel::Bone* look = turningBone(kLookBone);
    if (!look) return;
    setBoneScale(look, {flightDirection.x >= 0.0f ? 1.0f : -1.0f, 1.0f});
    // The scale is changed after the pose was computed, so the world transforms are computed again
    // to include it.
    skeleton->updateWorldTransform();
}

Entity* createDrillerEnemy(IWorld* world, Vec2 position) { return new DrillerEnemy(world, position); }
