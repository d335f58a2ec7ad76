// Damage both ways. Outgoing: the player's attack boxes that touch an entity
// hit it through its hit points, feed the combo, ask for hit-pause and spawn
// the impact effect; pull boxes drag enemies in. Incoming: the dash parries
// what touches it, every other hit outside the Dizzy, Dash and Cutscene
// states (and invincibility) lands, and the player reels in the Dizzy state: a
// normal hurt, a launching one, or death, which removes the player after the
// death animation.
//
// Each hit index of an attack hits an entity once (hitIds); a higher index
// lets every entity be hit again. A target whose damage was refused is still
// remembered for its index, also when it was the index's first.

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/enemies/Enemy.h"
#include "game/player/Bullet.h"
#include "game/player/Player.h"
#include "game/player/StyleBonusDefs.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"
#include "game/world/TutorialAbility.h"

namespace {

constexpr int32_t         kHitFloatFrames = 5;            // a landed hit keeps the player hanging this long
constexpr int32_t         kAerialDashesForBonus = 3;
constexpr float           kPullReach = 120.0f;            // units at which a pull works at full strength
constexpr float           kPullStrength = 8.0f;           // per unit of the offset, per step
constexpr HitPauseRequest kParryPause{6, 2};
constexpr HitPauseRequest kHurtPause{20, 2};
constexpr HitPauseRequest kDeathPause{80, 2};
constexpr ShakeAmount     kHurtShake{1.5f, 1.0f};
constexpr ShakeAmount     kDeathShake{0.8f, 1.0f};
constexpr int32_t         kHurtBlinkFrames = 90;
constexpr int32_t         kHurtInvincibleFrames = 90;
constexpr int32_t         kHurtFlashFrames = 6;
constexpr int32_t         kHurtFaceFrames = 90;

// Hurt kinds of the Dizzy state.
constexpr int32_t kHurtNormal = 0;
constexpr int32_t kHurtLaunch = 1;
constexpr int32_t kHurtDeath = 2;

} // namespace

// ---------------------------------------------------------------- outgoing

void Player::onHit(Entity& target, const std::vector<HitBox>& boxes)
{
    if (state != PlayerState::Attack) return;
    for (const HitBox& box : boxes) {
        if (box.index < 0 || size_t(box.index) >= currentAttack.events.size()) continue;
        const AttackEvent& event = currentAttack.events[size_t(box.index)];
        if (event.type == kAttackEventHit) hitWith(target, event);
        else pullWith(target, event);
        if (isRemoved()) return;
    }
}

void Player::hitWith(Entity& target, const AttackEvent& event)
{
    const HitboxShape& hit = event.hit;
    // The list belongs to the highest index tried so far, landed or refused:
    // a target that refused the first hit of an index is not tried again
    // under it (nor paid for again on every touch).
    if (hit.hitIndex > lastHitIndex) {
        hitIds.clear();
        lastHitIndex = hit.hitIndex;
    }
    if (std::find(hitIds.begin(), hitIds.end(), target.id()) != hitIds.end()) return;
    // Remembered even when the damage is refused.
    hitIds.push_back(target.id());

    const DamageInfo info = DamageInfo::fromSource(currentAttack.name, hit.impact);
    if (applyHitTo(this, target, info, hit.damage)) {
        attackHitCount += 1;
        lastHitIndex = hit.hitIndex;
        raiseFloatFrames(kHitFloatFrames);
        airJumpUsed = false;
    }
    if (target.countsForCombo()) {
        recordComboHit(target, hit.combo, hit.damage);
        combo.onAttackHitEnemy(target);
        if (!isOnGround() && world) combo.onAirHit(world->frameCount());
    }

    // The chain and the impact belong to the first entity of a hit index.
    const bool first = hitIds.size() == 1;
    if (first) {
        combo.countChainHit();
        if (target.isOfKind(kCategoryEnemy) && world) {
            const Rect overlap = Rect::intersection(event.box.rect.offsetBy(position), target.collisionBox());
            const Vec2 at = overlap.isEmpty() ? target.position : overlap.centre();
            world->spawnHitImpactFx(at, hit.impact.push, hit.impact.effect, hit.impact.flag);
        }
    }

    if (world) {
        const HitPauseRequest pause = attackHitCount == 1 ? currentAttack.firstHitPause
                                      : first              ? currentAttack.laterHitPause
                                                           : HitPauseRequest();
        if (pause.pauseFrames > 0) world->requestHitPause(pause);
    }

    if (currentAttack.kind == int32_t(AttackKind::AerialDash) && !aerialDashConnected) {
        aerialDashConnected = true;
        aerialDashHitHook = target.isOfKind(kKindHookshot);
        if (attackDashCount == kAerialDashesForBonus) addStyleBonus(kStyleBonusAerialDashMax);
    }
}

void Player::pullWith(Entity& target, const AttackEvent& event)
{
    if (!target.isOfKind(kCategoryEnemy) || !canPull(target)) return;
    const Vec2 d = position + event.pullPoint - target.position;
    if (event.pullX) target.velocity.x += std::min(std::fabs(d.x) / kPullReach, 1.0f) * d.x * kPullStrength * target.variance;
    if (event.pullY) target.velocity.y += d.y * kPullStrength;
}

// Heavy enemies and the boss never follow a pull, medium ones only while idle
// or stunned: the enemy decides.
bool Player::canPull(const Entity& target) const
{
    const auto* enemy = dynamic_cast<const Enemy*>(&target);
    return enemy && enemy->canBePulled();
}

// ---------------------------------------------------------------- incoming

bool Player::canTakeDamage(Entity* source, const DamageInfo&, int)
{
    if (state == PlayerState::Dash && source) {
        const bool isBullet = source->isOfKind(kKindBullet);
        const bool isFlame = isBullet && static_cast<Bullet*>(source)->isFlame();
        const bool isEnemy = source->isOfKind(kCategoryEnemy);
        const bool known = std::find(parriedIds.begin(), parriedIds.end(), source->id()) != parriedIds.end();
        if (!known && !(isFlame && flameParried)) {
            parriedIds.push_back(source->id());
            if (isFlame) flameParried = true;
            if (world) world->requestHitPause(kParryPause);
            if (!isBullet) {
                if (world) world->spawnSpecialTrail(*this, *source);
                playSound(sndPlayerParry);
            }
            if (isEnemy) addStyleBonus(kStyleBonusParry);
        }
        if (isEnemy && world) world->completeTip<kTutorialDashEnemies>();
    }
    // The parried damage itself is refused, like all damage during a dash.
    return canBeDamaged();
}

void Player::onDamaged(Entity* source, const DamageInfo& info, const DamageResult& result, int)
{
    int32_t direction = -facingSign;
    if (source) direction = (position - source->position).normalized().x < 0.0f ? -1 : 1;
    hurt(direction, info, result);
}

void Player::hurt(int32_t direction, const DamageInfo& info, const DamageResult& result)
{
    setState(PlayerState::Dizzy);
    hurtDir = direction;
    blinkFrames = kHurtBlinkFrames;
    damageFlashFrames = kHurtFlashFrames;
    int32_t kind = info.hurtKind;
    if (result.killed) {
        blinkFrames = 0;
        kind = kHurtDeath;
    } else if (kind != kHurtLaunch) {
        // A hurt kind the player does not know reels like a normal hit: with no
        // length the Dizzy step would never end.
        kind = kHurtNormal;
    }

    const bool ground = isOnGround();
    AnimDef    animation;
    SoundDef   sound = sndPlayerHit;
    switch (kind) {
        case kHurtNormal:
            hurtFrames = 12;
            recoverFrames = 6;
            knockDistance = 100.0f;
            knockRise = ground ? 0.0f : 60.0f;
            animation = playerAnim(ground ? PlayerAnim::Hitstun : PlayerAnim::HitstunAir);
            break;
        case kHurtLaunch:
            hurtFrames = 12;
            recoverFrames = 8;
            knockDistance = 80.0f;
            knockRise = 120.0f;
            animation = playerAnim(PlayerAnim::HitstunLauncher);
            break;
        default:
            animation = playerAnim(ground ? PlayerAnim::Death : PlayerAnim::DeathAir);
            hurtFrames = skeleton ? int32_t(skeleton->animationDuration(animation.name) * kFramesPerSecond) : 0;
            recoverFrames = 2;
            knockDistance = 0.0f;
            knockRise = 0.0f;
            sound = ground ? sndPlayerKill0 : sndPlayerKill1;
            break;
    }

    facingSign = -hurtDir;
    raiseInvincibility(kHurtInvincibleFrames);
    lastAttackName = "#dizzy";
    commitCombo();
    buffer.clear();
    if (world) world->onPlayerHurt();

    if (skeleton) skeleton->play(animation);
    if (world) {
        world->requestHitPause(kind == kHurtDeath ? kDeathPause : kHurtPause);
        world->shake().add(Vec2(float(hurtDir), 0.0f), kHurtShake);
        world->spawnHitSparks(position);
    }
    playSound(sound);
    setExpression("hit", kHurtFaceFrames);
}

void Player::updateDizzy()
{
    if (state != PlayerState::Dizzy) return;
    const int32_t total = std::max(hurtFrames + recoverFrames, 1);
    // The knock-back covers its distance evenly over the whole hurt; the rise
    // only while the hurt lasts (gravity is off until then).
    velocity.x += float(hurtDir) * ratePerSecond(knockDistance, total);
    if (stateFrame < hurtFrames) velocity.y += jumpSpeedAt(-1.0f, hurtFrames, stateFrame) * knockRise;

    if (stateFrame == hurtFrames && isOutOfHealth()) {
        if (world) {
            world->spawnPlayerKillFx(*this);
            world->shake().add(Vec2(), kDeathShake);
        }
        Audio::play(sndExplodeSmall, Vec2());
        remove();
        return;
    }
    if (++stateFrame >= total) setState(PlayerState::Idle);
}
