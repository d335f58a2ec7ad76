// Enemy: how an enemy takes hits and dies. Armour and invulnerability decide
// whether damage lands; a hit the enemy shrugs off pushes and squashes it; a
// stunning hit replaces the queue with a stun along a knockback path, which
// bounces off walls and floors and knocks over the enemies it flies into; a
// killing hit is a stun in the Dying state followed by the kill action, which
// drops powerups, explodes and removes the enemy. Also the enemy's own touch
// damage to the player.

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/enemies/Enemy.h"
#include "game/player/ComboTracker.h"
#include "game/player/HitClass.h"
#include "game/player/PowerupDropper.h"
#include "game/player/StyleBonusDefs.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitImpact.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"

namespace {

constexpr int32_t kFlashFrames = 6;
constexpr int32_t kHpBarFrames = 90;
constexpr int32_t kSquashFrames = 12;
constexpr int32_t kArmourRechargeFrames = 180;
constexpr int32_t kHitPushFrames = 15;
constexpr int32_t kBounceAfterFrame = 5; // a stun bounces only after this frame
constexpr int32_t kChainPower = 4;       // hit-effect size of a chained stun
constexpr HitPauseRequest kChainPause{3, 0};
constexpr float   kKillFrames = 30.0f;   // the kill lasts this / its speed
const char* const kSourceShoot = "shoot";
const char* const kSourceSuper = "super";

bool isOneOf(int32_t c, std::initializer_list<int32_t> classes)
{
    return std::find(classes.begin(), classes.end(), c) != classes.end();
}

} // namespace

// ---------------------------------------------------------------------------
// Taking damage

bool Enemy::canTakeDamage(Entity*, const DamageInfo& info, int)
{
    if (armourMode != kArmourNone && armourUp) {
        if (armourMode == kArmourSpecial && !(info.fromAttack && isOneOf(attackHitClass(info.source), {4, 5, 6})))
            return false;
        if (armourMode == kArmourShot && info.source == kSourceShoot) return false;
    }
    const EnemyAction* action = currentAction();
    if (!action || action->invulnerable) return false;
    const int32_t s = action->state;
    return s != kEnemyInactive && s != kEnemySpawning && s != kEnemyDying;
}

bool Enemy::filterDamage(const DamageInfo&, const DamageResult&, int) { return false; }

void Enemy::onDamaged(Entity*, const DamageInfo& info, const DamageResult& result, int amount)
{
    const int32_t stateBefore = currentActionState();
    int32_t       kind = info.impact.kind;
    bool          filtered = false;
    // The killing blow is never filtered: even a heavy enemy takes all of it.
    if (!result.killed && !filterDamage(info, result, amount)) {
        kind = filterImpact(info, kind);
        filtered = true;
    }
    // A killing blow without an impact still ends the enemy.
    if (result.killed && kind == impactNone) kind = impactBasic;
    const bool isSuper = info.fromAttack && info.source == kSourceSuper;

    if (kind == impactNone) {
        // Shrugged off: a small push and a squash.
        pushActive = true;
        push = impactPushOffset(info.impact);
        pushFrame = 0;
        squashFrames = kSquashFrames;
        playSound(isSuper ? sndEnemySuperbeamHit : sndEnemyTwitch);
    } else {
        const bool armoured = params_.weight == kWeightMedium || params_.weight == kWeightHeavy;
        if (stateBefore == kEnemyAttack && armoured && filtered) playSound(sndEnemyArmourBreak);
        HitImpact impact = info.impact;
        impact.kind = kind;
        auto stun = std::make_unique<EnemyActionStun>(impact, params_.weight, result.killed);
        if (isSuper) stun->sound = &sndEnemySuperbeamHit;
        clearActions();
        pushAction(std::move(stun));
        if (world) {
            world->requestHitPause(impact.feedbackPreset());
            world->shake().add(impact.push, impact.launchVelocity());
        }
    }

    armourRechargeFrames = 0;
    if (armourMode == kArmourSpecial && armourUp) {
        armourUp = false;
        playSound(sndEnemyArmourBreak);
    }
    if (result.killed && world) {
        world->addPlayerBonus(enemyKillBonus(params_.weight));
        if (ComboTracker* combo = world->playerComboTracker()) combo->onEnemyKilled();
    }
    flashFrames = kFlashFrames;
    showHpBar(kHpBarFrames);
}

int32_t Enemy::filterImpact(const DamageInfo& info, int32_t kind) const
{
    const int32_t c = attackHitClass(info.source);
    const int32_t s = currentActionState();
    const int32_t g = s == kEnemyAttack ? 1 : (s == kEnemyStunned ? 2 : 0);
    switch (params_.weight) {
        case kWeightLight: return kind;
        case kWeightMedium:
            if (g == 0) return isOneOf(c, {2, 4, 5, 6}) ? kind : impactNone;
            if (g == 1) return isOneOf(c, {5, 6}) ? kind : impactNone;
            return c >= 1 && c <= 6 ? kind : impactNone;
        case kWeightHeavy:
            if (c == 6) return kind;
            if (c == 5) return reducedImpactKind(kind);
            return impactNone;
        case kWeightBoss: return impactNone;
        default: return kind;
    }
}

void Enemy::onHit(Entity& target, const std::vector<HitBox>&)
{
    if (params_.dmgOnTouch <= 0) return;
    applyHitTo(this, target, DamageInfo(0), params_.dmgOnTouch);
}

// ---------------------------------------------------------------------------
// Per update: armour and the hit push (step 7)

void Enemy::updateArmour()
{
    if (armourMode == kArmourNone || armourUp) {
        armourRechargeFrames = 0;
        return;
    }
    if (++armourRechargeFrames < kArmourRechargeFrames) return;
    playSound(sndEnemyArmourRecharge);
    armourUp = true;
    armourRechargeFrames = 0;
}

void Enemy::updateHitPush()
{
    if (!pushActive) return;
    const float factor = weightKnockbackFactor(params_.weight);
    velocity += Vec2(jumpSpeedAt(push.x, kHitPushFrames, pushFrame), jumpSpeedAt(push.y, kHitPushFrames, pushFrame)) *
                factor;
    if (++pushFrame >= kHitPushFrames) {
        pushActive = false;
        pushFrame = 0;
    }
}

// ---------------------------------------------------------------------------
// The stun and the kill

std::unique_ptr<EnemyAction> Enemy::makeKillAction() { return std::make_unique<EnemyActionKill>(typeId()); }

bool Enemy::updateStun(EnemyActionStun& stun, int32_t frame)
{
    const int32_t total = stun.knockFrames + stun.holdFrames;
    const bool    dying = stun.state == kEnemyDying;
    const int32_t s = stun.impact.sign;

    // Bounces: off a wall (unless already bouncing off one), off the floor after a slam.
    if (frame > kBounceAfterFrame && lastContact.touched) {
        if ((lastContact.sides & (kSideRight | kSideLeft)) && stun.impact.kind != impactWallBounce) {
            pushAction(std::make_unique<EnemyActionStun>(HitImpact::withSign(impactWallBounce, 0, -s),
                                                         params_.weight, dying));
            if (world) world->spawnStunWallBounceFx(*this, -s);
            return true;
        }
        if ((lastContact.sides & kSideTop) && stun.impact.kind == impactSlam) {
            pushAction(std::make_unique<EnemyActionStun>(HitImpact::withSign(impactFloorBounce, 0, s),
                                                         params_.weight, dying));
            if (world) world->spawnStunFloorBounceFx(*this);
            return true;
        }
    }

    const float vx = stun.easeOut ? jumpSpeedAt(stun.launch.x, total, std::min(frame, total - 1))
                                  : ratePerSecond(stun.launch.x, total);
    const float vy = frame < stun.knockFrames ? jumpSpeedAt(stun.launch.y, stun.knockFrames, frame) : 0.0f;

    if (frame < stun.knockFrames && !stun.impact.flag && chainImpactKind(stun.impact.kind) != impactNone)
        chainInto(stun);

    if (dying && frame >= stun.killFrame) {
        insertActionAfterCurrent(makeKillAction());
        return true;
    }

    if (frame == stun.knockFrames && skeleton) skeleton->play(enemyAnim(EnemyAnim::StunFloat));
    if (frame < stun.knockFrames && world) world->spawnDustTrail(*this, stun.impact, frame);

    stun.gravity = !(stun.floats && frame < total);
    velocity += Vec2(vx, vy);
    return frame >= total - 1 && (params_.flying || isOnGround());
}

void Enemy::chainInto(const EnemyActionStun& stun)
{
    if (!world) return;
    const int32_t kind = chainImpactKind(stun.impact.kind);
    const Rect    box = collisionBox();
    for (Entity* e : world->entitiesOfKind(kCategoryEnemy)) {
        Enemy* other = asEnemy(e);
        if (!other || other == this || !canChainInto(*other) || !box.intersects(other->collisionBox())) continue;
        HitImpact chained = HitImpact::withSignAndPush(kind, kChainPower, stun.impact.sign, stun.impact.push);
        chained.flag = true; // a chained stun knocks nobody further
        other->clearActions();
        other->pushAction(std::make_unique<EnemyActionStun>(chained, other->params_.weight, false));
        world->spawnHitImpactFx(other->position, chained.push, chained.effect, false);
        world->requestHitPause(kChainPause);
    }
}

bool Enemy::updateKill(EnemyActionKill& kill, int32_t frame)
{
    const int32_t duration = int32_t(kKillFrames / kill.speed);
    if (frame == 0 && world) {
        world->powerupDropper().onEnemyKilled(*this);
        world->spawnExplosionForWeight(position, params_.weight);
    }
    if (frame < duration) return false;
    remove();
    return true;
}
