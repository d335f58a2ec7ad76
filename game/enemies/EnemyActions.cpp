// Enemy: the generic actions every kind shares (spawn, idle, walks, turn,
// jump, fall-through, land; the stun and the kill live in EnemyDamage.cpp),
// the patrol planner, and the skeleton events of enemy rigs.

#include <array>
#include <cmath>
#include <map>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/Enemy.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

// Spawning: frames of the spawn by weight class, and the hidden frames after the delay.
constexpr int32_t kSpawnFrames[] = {30, 40, 80, 100};
// Added to the delay, so the enemy stays hidden a little after its spawn sound and effect begin.
constexpr int32_t kSpawnExtra = 20;
constexpr int32_t kBossSpawnExtra = 50;
// Turning: frames by weight class.
constexpr int32_t kTurnFrames[] = {40, 50, 60, 60};
constexpr int32_t kShortIdleMin = 5;  // frames, inclusive
constexpr int32_t kShortIdleMax = 20; // exclusive
constexpr float   kJumpExtraHeight = 20.0f;  // over the table's jump height, units
constexpr float   kFallThruSpeed = 240.0f;   // units per second, reached after kFallThruRamp frames
constexpr float   kFallThruRamp = 20.0f;
// The patrol planner.
constexpr float   kPatrolTurnAlone = 40.0f; // a turn with no more room behind is not followed by a walk
constexpr int32_t kPatrolTurnCooldownMin = 60;  // frames, inclusive
constexpr int32_t kPatrolTurnCooldownMax = 180; // exclusive
constexpr float   kUnseenFar = 320.0f; // an unseen target farther than this is still walked toward
const char* const kTurnCooldown = "turn";

// A weight outside 0 to 3 takes the first entry.
int32_t byWeight(const int32_t (&table)[4], int32_t weight)
{
    return weight >= 0 && weight < 4 ? table[weight] : table[0];
}

// The kinds' own turn, jump, fall-through and land sounds, built once per kind.
enum KindSound : int32_t { kSoundTurn, kSoundJump, kSoundFallThru, kSoundLand, kKindSoundCount };

struct KindSounds {
    std::array<SoundDef, kKindSoundCount> sounds;
};

const KindSounds& kindSoundsOf(EntityKind kind)
{
    // Map nodes do not move when other kinds are added, so the references handed out here, and
    // sound pointers taken from them, stay valid.
    static std::map<EntityKind, KindSounds> built;
    auto it = built.find(kind);
    if (it != built.end()) return it->second;
    const std::string prefix = "enemy/" + entityKindName(kind) + "/";
    KindSounds        s;
    s.sounds[kSoundTurn] = SoundDef(prefix + "turn", kSoundPriorityPickup);
    s.sounds[kSoundJump] = SoundDef(prefix + "jump", kSoundPriorityLoud);
    s.sounds[kSoundFallThru] = SoundDef(prefix + "fallthru", kSoundPriorityLoud);
    s.sounds[kSoundLand] = SoundDef(prefix + "land", kSoundPriorityLoud);
    return built.emplace(kind, std::move(s)).first->second;
}

} // namespace

// The index is not checked: pass a KindSound below kKindSoundCount.
const SoundDef& Enemy::kindSound(int32_t which) const { return kindSoundsOf(typeId()).sounds[size_t(which)]; }

// ---------------------------------------------------------------------------
// Queueing

void Enemy::startSpawn(int32_t delayFrames)
{
    // Empties the queue first, so that the spawn is the action at the front.
    clearActions();
    const bool boss = params_.weight == kWeightBoss;
    // A boss ignores the delay and starts to appear at once.
    pushNew<EnemyActionSpawn>(byWeight(kSpawnFrames, params_.weight), boss ? 0 : delayFrames);
}

void Enemy::pushShortIdle()
{
    // The lower bound must stay above 0, since an idle of 0 frames does not end.
    pushNew<EnemyActionIdle>(randomInt(kShortIdleMin, kShortIdleMax), kEnemyIdle, enemyAnim(EnemyAnim::Idle));
}

void Enemy::pushJump()
{
    pushNew<EnemyActionJump>(params_.jumpHeight + kJumpExtraHeight, params_.startupFrames, params_.jumpFrames);
}

// Queues the next patrol step by a weighted draw between idling, walking ahead and turning. What
// the enemy perceives only shifts the weights, so a poor choice stays possible as long as there is
// room and the cooldown allows it.
void Enemy::planPatrol(const Perception& p)
{
    // Without room for the shortest walk, walking gets weight 0 in every branch below.
    const bool  canWalk = p.roomAhead >= params_.moveDistanceMin;
    const bool  turnReady = cooldownReady(kTurnCooldown);
    const float dx = std::fabs(p.toTarget.x);
    const float x = position.x;
    // Signed by facing: x + step is where the shortest walk ahead would end, x - step where it
    // would end after a turn.
    const float step = float(facing_) * params_.moveDistanceMin;

    // The weights when no target matters. With room and a ready turn they sum to 1.7, so about 59%
    // walk, 29% turn and 12% idle. Idle keeps a positive weight everywhere, so there is something
    // to draw even when the other two are 0.
    float idle = 0.2f, walk = canWalk ? 1.0f : 0.0f, turn = turnReady ? 0.5f : 0.0f;
    // The weights toward a target that is far enough away, with h for the good choices.
    auto far = [&](float h) {
        idle = 0.5f;
        // Walking is the good choice when facing a target that lies within the room ahead. For a
        // reachable one the weights become 0.5, 3 and at most 0.2, so at least 81% walk.
        walk = canWalk && p.facingTarget && dx <= p.roomAhead ? h : (canWalk ? 0.5f : 0.0f);
        turn = turnReady && !p.facingTarget && dx <= p.roomBehind ? h : (turnReady ? 0.2f : 0.0f);
    };
    if (p.reachable || p.seen) {
        // A target merely seen pulls half as strongly as a reachable one, and is kept at one and a
        // half times the distance.
        const float h = p.reachable ? 3.0f : 1.5f;
        const float m = params_.minTargetDistance * (p.reachable ? 1.0f : 1.5f);
        const float targetX = p.target ? p.target->position.x : x + p.toTarget.x;
        // A kind with no minimum distance skips this branch and closes in instead.
        if (m > 0.001f && dx < m) {
            // Too close: moving away is the good choice.
            idle = 0.5f;
            // Compares the distance after the shortest step with the present one. At x = 100 with
            // the target at 130, a step of -40 leaves 70, more than 30, and is good; a step of +40
            // leaves 10 and is not. A step of +80 passes the target and leaves 50, which counts as
            // moving away too.
            walk = canWalk && std::fabs(x + step - targetX) > dx ? h : (canWalk ? 0.5f : 0.0f);
            turn = turnReady && std::fabs(x - step - targetX) > dx ? h : (turnReady ? 0.2f : 0.0f);
        } else {
            far(h);
        }
    } else if (p.target && dx > kUnseenFar) {
        // Beyond this distance the enemy drifts toward a target it neither sees nor can reach;
        // nearer than that, the default weights stay.
        far(2.0f);
    }

    const float weights[3] = {idle, walk, turn};
    // The cases follow the order of the weights: idle, walk, turn.
    switch (weightedRandomIndex(weights, 3)) {
        case 0:
            pushNew<EnemyActionIdle>(randomInt(params_.idleFramesMin, params_.idleFramesMax), kEnemyIdle,
                                  enemyAnim(EnemyAnim::Idle));
            break;
        case 1: {
            // Capped by the room ahead: a draw of 120 with 90 units free walks 90.
            const float d = std::min(randomRange(params_.moveDistanceMin, params_.moveDistanceMax), p.roomAhead);
            pushNew<EnemyActionWalk>(d, params_.moveSpeed);
            break;
        }
        default: {
            // The room behind is the room ahead once the turn is done.
            const float d = std::min(randomRange(params_.moveDistanceMin, params_.moveDistanceMax), p.roomBehind);
            pushNew<EnemyActionTurn>();
            // Counts from the planning, not from the end of the turn, and keeps the enemy from
            // flipping back and forth.
            addCooldown(kTurnCooldown, randomInt(kPatrolTurnCooldownMin, kPatrolTurnCooldownMax), 0);
            // Queued after the turn, so it runs with the new facing.
            if (d > kPatrolTurnAlone) pushNew<EnemyActionWalk>(d, params_.moveSpeed);
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// The generic handler

bool Enemy::updateAction(EnemyAction& action, int32_t frame, float dt)
{
    // The casts rely on name() returning the exact class name. An action that matches none of
    // these names reaches the final false and does not end here.
    if (isAction(action, EnemyActionSpawn::kName)) return updateSpawn(static_cast<EnemyActionSpawn&>(action), frame);
    if (isAction(action, EnemyActionIdle::kName)) return frame == static_cast<EnemyActionIdle&>(action).frames - 1;
    if (isAction(action, EnemyActionWalk::kName)) {
        auto& walk = static_cast<EnemyActionWalk&>(action);
        velocity.x += float(facing_) * walk.speed;
        // Counts the distance asked for, not the ground really covered, so a blocked walk still
        // ends on time: 60 units at 120 per second take half a second.
        walk.distance -= dt * walk.speed;
        // A walk at no speed would never get anywhere: it ends at once.
        return walk.distance <= 0.0f || walk.speed <= 0.0f;
    }
    if (isAction(action, EnemyActionWalkBack::kName)) {
        auto& walk = static_cast<EnemyActionWalkBack&>(action);
        // Moves against facing without changing it.
        velocity.x -= float(facing_) * walk.speed;
        walk.distance -= dt * walk.speed;
        return walk.distance <= 0.0f || walk.speed <= 0.0f;
    }
    if (isAction(action, EnemyActionTurn::kName)) {
        if (frame == 0) playSound(kindSound(kSoundTurn));
        if (frame < byWeight(kTurnFrames, params_.weight) - 1) return false;
        // Flips on the last frame, so the next action in the queue starts out with the new facing.
        facing_ = -facing_;
        return true;
    }
    if (isAction(action, EnemyActionJump::kName)) return updateJump(static_cast<EnemyActionJump&>(action), frame);
    if (isAction(action, EnemyActionFallThru::kName))
        return updateFallThru(static_cast<EnemyActionFallThru&>(action), frame);
    if (isAction(action, EnemyActionLand::kName)) return updateLand(frame);
    if (isAction(action, EnemyActionStun::kName)) return updateStun(static_cast<EnemyActionStun&>(action), frame);
    if (isAction(action, EnemyActionKill::kName)) return updateKill(static_cast<EnemyActionKill&>(action), frame);
    return false;
}

bool Enemy::updateSpawn(EnemyActionSpawn& spawn, int32_t frame)
{
    const bool    boss = params_.weight == kWeightBoss;
    const int32_t extra = boss ? kBossSpawnExtra : kSpawnExtra;
    // Enters play on the first frame, while still hidden and before any delay has run.
    if (frame == 0) enterPlay();
    if (frame == spawn.delay) {
        playSound(sndEnemySpawn);
        if (boss) playSound(sndEnemySpawnLand2);
    }
    // The effect gets its own frame count, starting at 0 when the delay is over.
    if (frame >= spawn.delay && world) world->spawnEnemySpawnFx(*this, frame - spawn.delay);
    // With a delay of 10, an extra of 20 and 30 spawn frames, the sound plays on frame 10, the
    // enemy shows on frame 30 and the action ends on frame 60.
    if (frame == spawn.delay + extra) {
        if (skeleton) skeleton->play(enemyAnim(EnemyAnim::Spawn));
        spawn.drawMode = DrawMode::normal();
    }
    return frame >= spawn.frames + spawn.delay + extra;
}

bool Enemy::updateJump(EnemyActionJump& jump, int32_t frame)
{
    // With 10 startup and 20 jump frames, the enemy winds up on frames 0 to 9, rises on 10 to 29
    // and falls from 30 on.
    const int32_t total = jump.startupFrames + jump.jumpFrames;
    if (frame == 0) playSound(kindSound(kSoundJump));
    if (frame >= jump.startupFrames && frame < total)
        velocity.y -= jumpSpeedAt(jump.height, jump.jumpFrames, frame - jump.startupFrames);
    // No gravity from the first frame until the rise is over.
    jump.gravity = frame >= total;
    // The ground counts only after the rise, because the enemy still stands on it during the
    // windup.
    if (frame >= total && isOnGround()) {
        // Goes in right behind this action, so the landing plays before anything queued earlier.
        insertActionAfterCurrent(std::make_unique<EnemyActionLand>());
        return true;
    }
    return false;
}

bool Enemy::updateFallThru(EnemyActionFallThru&, int32_t frame)
{
    if (frame == 0) {
        touchesBlockingSolid();
        playSound(kindSound(kSoundFallThru));
    }
    // Speeds up gradually: nothing on frame 0, 120 units per second on frame 10, 240 on frame 20.
    // It adds to the velocity, and gravity stays on for this action.
    velocity.y += inverseLerp(float(frame), 0.0f, kFallThruRamp) * kFallThruSpeed;
    if (isOnGround()) {
        insertActionAfterCurrent(std::make_unique<EnemyActionLand>());
        return true;
    }
    return false;
}

bool Enemy::updateLand(int32_t frame)
{
    if (frame == 0) playSound(kindSound(kSoundLand));
    // Without a skeleton the length is 0, so the landing ends on its first frame.
    const float seconds = skeleton ? skeleton->animationDuration(enemyAnim(EnemyAnim::Land).name) : 0.0f;
    return frame >= int32_t(seconds * kFramesPerSecond);
}

// ---------------------------------------------------------------------------
// Skeleton events

void Enemy::onSpriteEvent(const std::string& name, const SpriteEvent&)
{
    if (!world) return;
    const Vec2 down = vec2Down();
    if (name == "enemy_spawn_land") {
        // A light enemy lands without shake or sound.
        switch (params_.weight) {
            case kWeightMedium:
                world->shake().add(down, kShake06);
                playSound(sndEnemySpawnLand0);
                break;
            case kWeightHeavy:
                world->shake().add(down, kShake12);
                playSound(sndEnemySpawnLand1);
                break;
            // The boss's landing sound was already played by updateSpawn, so just the shake and
            // the hit pause are left for here.
            case kWeightBoss:
                world->shake().add(down, kShake16);
                world->requestHitPause({30, 4});
                break;
            default: break;
        }
    } else if (name == "driller_attack") {
        // Attack shakes go by the event's name alone, so any rig that sends the event gets the
        // shake, whatever its kind or weight.
        world->shake().add(down, kShake04);
    } else if (name == "tank_attack" || name == "smasher_attack") {
        world->shake().add(down, kShake07);
    } else if (name == "boss_attack") {
        world->shake().add(down, kShake12);
    }
}
