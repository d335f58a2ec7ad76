/*
 * Picks a ground enemy's next moves and plays them out frame by frame. chooseNextActions queues a
 * turn, a patrol step, a head slam or a four-part charge; updateAction then drives the current
 * action and returns true once it is done. The parts of the charge are linked only by the order in
 * which they are queued, so that order is the attack. Actions that updateAction does not
 * recognise, the wind-up idle among them, go on to Enemy::updateAction.
 */
#include "game/enemies/SmasherEnemy.h"

#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/player/BulletDef.h"
#include "game/player/EnemyBullet.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

const char* const kChargeCooldown = "charge";
const char* const kTurnCooldown = "turn";
constexpr int32_t kFirstChargeMin = 60, kFirstChargeMax = 120;  // frames, max exclusive
constexpr int32_t kNextChargeMin = 240, kNextChargeMax = 480;
constexpr int32_t kTurnCooldownMin = 90, kTurnCooldownMax = 180;
constexpr float   kDrawScale = 1.15f;
constexpr float   kSmashDistance = 100.0f; // units: a nearer reachable player is smashed
// The smash.
constexpr int32_t kSmashLiveFrom = 60, kSmashLiveTo = 80; // frames, end exclusive
constexpr float   kSmashBox = 72.0f;                      // units
constexpr int32_t kSmashFrames = 110;
// The charge.
constexpr int32_t kWindUpFrames = 30;
constexpr float   kRunShortfall = 40.0f;  // units short of the free ground
constexpr float   kShortestRun = 40.0f, kLongestRun = 320.0f;
constexpr float   kRunSpeed = 240.0f;     // units per second
// Counted from the start of the run, so a run that ends sooner never arms the body.
constexpr int32_t kRunArmedFrom = 19;
constexpr float   kLeapForward = 60.0f;   // units over kLeapHangFrames
constexpr float   kLeapHeight = 100.0f;   // units over kLeapRiseFrames
constexpr int32_t kLeapRiseFrames = 20;
constexpr int32_t kLeapHangFrames = 50;   // gravity from this frame
constexpr int32_t kSlamFireFrame = 6;
constexpr int32_t kSlamFrames = 60;
constexpr int32_t kSlamBullets = 6;
// With y growing downward, negative angles point up. Six bullets 32.4 degrees apart run from -171
// to -9 degrees, even about straight up, so the fan is the same whichever way the enemy faces.
constexpr float   kSlamFanFirst = -0.95f * kPi; // radians, upward
constexpr float   kSlamFanStep = 0.18f * kPi;
constexpr float   kSlamDrop = 0.4f;             // times the height: the bullets start low

const AnimDef  kSmashAnim("smash", false);
const AnimDef  kRunAnim("charge_run", true);
const AnimDef  kJumpAnim("charge_jump", false);
const AnimDef  kSlamAnim("charge_slam", false);
const AnimDef  kWindUpAnim("charge_startup", false);
const SoundDef kSmashSound("enemy/smasher/smash", kSoundPriorityCommon);
const SoundDef kRunSound("enemy/smasher/charge_run", kSoundPriorityCommon);
const SoundDef kJumpSound("enemy/smasher/charge_jump", kSoundPriorityCommon);
const SoundDef kSlamSound("enemy/smasher/charge_slam", kSoundPriorityCommon);
const SoundDef kWindUpSound("enemy/smasher/charge_startup", kSoundPriorityCommon);

} // namespace

EnemyActionSmasherSmash::EnemyActionSmasherSmash() : EnemyAction(kEnemyAttack, kSmashAnim, &kSmashSound) {}

EnemyActionSmasherChargeRun::EnemyActionSmasherChargeRun(float distance)
    : EnemyAction(kEnemyAttack, kRunAnim), distance(distance)
{
}

EnemyActionSmasherChargeJump::EnemyActionSmasherChargeJump() : EnemyAction(kEnemyAttack, kJumpAnim, &kJumpSound)
{
    // The leap is armed and weightless from its first frame; updateAction leaves attackBoxes alone
    // here and only gives gravity back.
    attackBoxes = true;
    gravity = false;
}

EnemyActionSmasherChargeSlam::EnemyActionSmasherChargeSlam() : EnemyAction(kEnemyAttack, kSlamAnim, &kSlamSound) {}

SmasherEnemy::SmasherEnemy(IWorld* world, Vec2 position)
    : Enemy(world, position, kKindSmasher, loadEnemyParams(kKindSmasher))
{
    setSkeleton("smasher");
    drawScale = kDrawScale;
    setFacing(sideOfPlayer());
    mirrorBoxes = true;
    setCooldown(kChargeCooldown, randomInt(kFirstChargeMin, kFirstChargeMax));
}

void SmasherEnemy::chooseNextActions()
{
    const Perception p = agent().findTarget();
    if (!p.reachable) {
        // Turning towards a player out of reach is rationed by its own cooldown of 90 to 179
        // frames. Until that is ready the enemy patrols, even with its back to the player.
        if (!p.facingTarget && cooldownReady(kTurnCooldown)) {
            pushNew<EnemyActionTurn>();
            setCooldown(kTurnCooldown, randomInt(kTurnCooldownMin, kTurnCooldownMax));
        } else {
            planPatrol(p);
        }
        return;
    }
    // Only the horizontal distance counts, and exactly 100 units is already too far. The smash has
    // no cooldown, so a player who stays close is smashed again at the next choice.
    if (std::fabs(p.toTarget.x) < kSmashDistance) {
        if (!p.facingTarget) pushNew<EnemyActionTurn>();
        pushNew<EnemyActionSmasherSmash>();
    } else if (cooldownReady(kChargeCooldown)) {
        // The charge is planned before a queued turn has happened, so the free ground must be
        // taken from the side the enemy will face when it runs.
        float room = p.roomAhead;
        if (!p.facingTarget) {
            pushNew<EnemyActionTurn>();
            room = p.roomBehind; // the side it will face after the turn
        }
        queueCharge(room);
    } else {
        planPatrol(p);
    }
}

void SmasherEnemy::queueCharge(float distance)
{
    // Free ground of 200 units gives a run of 160. With 60 units the 20 left over is raised to 40,
    // and with 500 the 460 is cut to 320.
    const float run = clamp(distance - kRunShortfall, kShortestRun, kLongestRun);
    pushNew<EnemyActionIdle>(kWindUpFrames, kEnemyAttack, kWindUpAnim, &kWindUpSound);
    pushNew<EnemyActionSmasherChargeRun>(run);
    pushNew<EnemyActionSmasherChargeJump>();
    pushNew<EnemyActionSmasherChargeSlam>();
    // The next wait is set when the charge is queued, not when the slam ends.
    setCooldown(kChargeCooldown, randomInt(kNextChargeMin, kNextChargeMax));
}

bool SmasherEnemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    if (isAction(action, EnemyActionSmasherSmash::kName)) {
        // Written on each frame, so the attack is switched off again at frame 80 without a
        // separate step.
        action.attackBoxes = frame >= kSmashLiveFrom && frame < kSmashLiveTo;
        if (action.attackBoxes) {
            // The box lands on the head; the mirroring of the boxes undoes the facing.
            Vec2 head = boneWorldPosition("Head") - position;
            // Facing left with the head 50 units to the left, the offset of -50 becomes 50 here,
            // and the mirroring turns it back to -50.
            head.x *= float(facing());
            EnemyBox box;
            box.rect = Rect::centredSquare(head, kSmashBox);
            box.attack = true;
            boxes.push_back(box);
        }
        return frame >= kSmashFrames - 1;
    }
    if (isAction(action, EnemyActionSmasherChargeRun::kName)) {
        const auto& run = static_cast<const EnemyActionSmasherChargeRun&>(action);
        playAttachedSound(kRunSound);
        velocity.x += float(facing()) * kRunSpeed;
        action.attackBoxes = frame >= kRunArmedFrom;
        // A run of 160 units lasts two thirds of a second. It ends on time alone, not on ground
        // covered, so a blocked runner still goes on to the leap.
        return frame >= int32_t(run.distance / kRunSpeed * kFramesPerSecond);
    }
    if (isAction(action, EnemyActionSmasherChargeJump::kName)) {
        velocity.x += float(facing()) * ratePerSecond(kLeapForward, kLeapHangFrames);
        // The rise is spread over frames 0 to 19, each taking its own speed from jumpSpeedAt; up
        // is negative y.
        if (frame < kLeapRiseFrames) velocity.y -= jumpSpeedAt(kLeapHeight, kLeapRiseFrames, frame);
        action.gravity = frame >= kLeapHangFrames;
        // The frame test must come with the ground test: the leap starts on the ground and would
        // otherwise end at once. From frame 50 the enemy falls for as long as it takes to land.
        return frame >= kLeapHangFrames && isOnGround();
    }
    if (isAction(action, EnemyActionSmasherChargeSlam::kName)) {
        // An equality test, so the fan is thrown once per slam.
        if (frame == kSlamFireFrame && world) {
            for (int32_t i = 0; i < kSlamBullets; ++i) {
                EnemyBullet* b = world->fireEnemyBullet(
                    *this, Vec2::unitFromAngle(kSlamFanFirst + float(i) * kSlamFanStep), kEnemyBulletShort);
                if (b) b->position.y += kSlamDrop * height;
            }
        }
        return frame >= kSlamFrames - 1;
    }
    return Enemy::updateAction(action, frame, dt);
}

Entity* createSmasherEnemy(IWorld* world, Vec2 position) { return new SmasherEnemy(world, position); }
