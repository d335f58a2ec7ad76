// The player's gun: 16 rounds, heat (the spent share of them) that slows the
// cadence, a recharge one round every 6 steps once a heat-dependent delay has
// passed, and an overheat lock of 135 steps after the last round. Shooting is
// the Shoot state: while the key is held the player keeps firing at a target
// found through three aim cones or along the floor ahead, leading a moving one.

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Shapes.h"
#include "game/player/Player.h"
#include "game/player/PlayerMoves.h"
#include "game/player/PlayerBullet.h"
#include "game/tables/AnimDefs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"
#include "game/world/Solid.h"
#include "game/world/TargetableComponent.h"

using namespace player_moves;

namespace {

constexpr Vec2    kShotMuzzleOffset{0.0f, -10.0f}; // from the player's position
constexpr float   kShotStartStep = 16.0f;          // units a new shot moves at once (a wall right ahead stops it)
constexpr float   kHeatPerRound = 0.0625f;         // 1 / 16
constexpr int32_t kRechargeFrames = 6;             // steps per recharged round
constexpr float   kRechargeDelayCool = 15.0f;      // steps of delay at heat 0 ...
constexpr float   kRechargeDelayHot = 60.0f;       // ... and at heat 1
constexpr int32_t kPoseHoldFrames = 60;            // idle or jumping, the pose lingers this long
constexpr int32_t kShootDirHoldFrames = 20;        // then the aim drifts back to the facing
constexpr float   kShootDirDamp = 0.001f;
constexpr float   kLeadSpeedCap = 600.0f;          // units per second of target speed led at most
constexpr float   kLeadTime = 0.1f;                // seconds of target motion led
constexpr int32_t kSightMask = 1;                  // ordinary solids block the line of sight
constexpr int32_t kProbeMask = 11;                 // the floor probe sees platforms too
constexpr float   kProbeReach = 480.0f;            // units
constexpr float   kProbeStep = 80.0f;              // units per probe segment
constexpr float   kProbeBand = 32.0f;              // height of a searched band
constexpr float   kProbeDrop = 40.0f;              // units below the feet the floor is followed
constexpr float   kProbeMinAdvance = 0.1f;         // a slope hit closer than this ends the probe

// The aim cones, tried in order: reach (units) and full angle (radians).
struct AimRing {
    float range;
    float cone;
};
constexpr AimRing kAimRings[] = {
    {480.0f, 0.5235988f}, // 30 degrees
    {400.0f, 1.0471976f}, // 60 degrees
    {320.0f, 1.5707964f}, // 90 degrees
};

// Every entity of the active list that may be targeted, in list order, into
// a list that is reused from search to search.
void collectShotTargets(IWorld& world, std::vector<Entity*>& targets)
{
    targets.clear();
    for (Entity* e : world.entities().items())
        if (isShotTargetValid(e)) targets.push_back(e);
}

} // namespace

bool isShotTargetValid(const Entity* entity)
{
    if (!entity || entity->isRemoved()) return false;
    const auto* target = static_cast<const TargetableComponent*>(entity->getComponent(kComponentTargetable));
    return target && target->targetClass();
}

float Player::shotHeat() const { return 1.0f - float(ammo) * kHeatPerRound; }

bool Player::isRecharging() const { return rechargeDelay == 0 && ammo <= kAmmoMax - 1; }

void Player::updateShooting(const GameInput& input, float dt)
{
    const bool fireHeld = input.shoot == buttonPressed || input.shoot == buttonHeld;
    // 1.-3. Counters, the overheat lock and the recharge.
    reload = std::max(reload - 1, 0);
    rechargeDelay = std::max(rechargeDelay - 1, 0);
    if (overheatFrames > 0 && --overheatFrames == 0) Audio::play(sndPlayerShootReady, Vec2());
    if (rechargeDelay == 0 && ammo < kAmmoMax) {
        if (++recharge >= kRechargeFrames) {
            if (ammo == 0) Audio::play(sndPlayerShootCharge, Vec2());
            ++ammo;
            recharge = 0;
        }
    } else {
        recharge = 0;
    }

    // 4.-5. In a jump only a fresh press starts shooting (or a key held over a
    // hit-pause, on the first step after it).
    const bool mayStart = state == PlayerState::Jump
                              ? input.shoot == buttonPressed ||
                                    (fireHeld && world && world->stepsSinceHitPause() == 1)
                              : fireHeld;
    const bool mayAct = canShoot();
    bool       caps[kCapCount];
    readCaps(caps);
    const bool gunReady = caps[kCapShoot] && mayAct && ammo > 0 && reload == 0 && overheatFrames == 0;

    // 6. Starting.
    if (state != PlayerState::Shoot) {
        if (gunReady && mayStart) {
            setState(PlayerState::Shoot);
            shootPlanted = !isOnGround();
            if (Entity* locked = aim.lockTarget.get()) {
                shootTarget = EntityRef::to(locked);
                shootDir = (locked->position - position).normalized();
            } else {
                shootTarget.reset();
                shootDir = aim.active ? aim.dir : Vec2(float(facingSign), 0.0f);
            }
        } else if (mayAct && reload == 0 && input.shoot == buttonPressed) {
            Audio::play(sndPlayerShootNope, Vec2());
        }
    }

    if (state == PlayerState::Shoot) {
        // 7. Firing.
        Entity* target = shootTarget.set ? shootTarget.get() : nullptr;
        if (target && !isShotTargetValid(target)) {
            shootTarget.reset();
            target = nullptr;
        }
        if (!target) target = findShotTarget(true, shootDir, facingSign);
        if (!target) target = aim.lockTarget.get();
        if (target) {
            Vec2 lead = target->lastVelocity;
            if (lead.length() > kLeadSpeedCap) lead = lead.normalized() * kLeadSpeedCap;
            shootTarget = EntityRef::to(target);
            shootDir = (target->position - position + lead * kLeadTime).normalized();
        }
        rechargeDelay = int32_t(lerp(kRechargeDelayCool, kRechargeDelayHot, shotHeat()));
        facingSign = shootDir.x >= 0.0f ? 1 : -1;
        if (fireHeld && reload == 0) fire();
        ++stateFrame;
        framesSinceShot = 0;
        if (!(fireHeld && ammo > 0 && overheatFrames <= 0)) setState(PlayerState::Idle);
    } else {
        // 8. Out of the Shoot state the pose ends and the aim drifts home.
        ++framesSinceShot;
        const bool lingers = state == PlayerState::Idle || state == PlayerState::Jump;
        if ((!lingers || framesSinceShot >= kPoseHoldFrames) && skeleton &&
            !skeleton->currentAnimationName(1).empty())
            skeleton->setEmptyAnimation(1, 0.0f);
        if (!sameSign(shootDir.x, float(facingSign))) shootDir.x = -shootDir.x;
        if (framesSinceShot > kShootDirHoldFrames)
            shootDir = Vec2::damp(shootDir, Vec2(float(facingSign), 0.0f), kShootDirDamp, dt);
    }
}

void Player::fire()
{
    const float heatBefore = shotHeat();
    if (world) {
        auto* bullet = new PlayerBullet(world, position + kShotMuzzleOffset, shootDir.angle(), heatBefore);
        world->entities().add(bullet);
        bullet->move(shootDir * kShotStartStep);
    }
    lastAttackName = "#shoot";
    --ammo;
    const float heat = shotHeat();
    reload = int32_t(lerp(kReloadFast, kReloadSlow, 1.0f - fadeEnvelopeSine(heat, 0.0f, 0.6f, 0.4f)));
    if (shootPlanted) {
        recoil = shootDir * -lerp(kRecoilFirst, kRecoilLast, 1.0f - (1.0f - heat) * (1.0f - heat));
        if (floatFramesPool > 0 && ammo > 0) floatFramesPool -= raiseFloatFrames(kShotFloatFrames);
    }
    if (ammo == 0) {
        overheatFrames = kOverheatFrames;
        Audio::play(sndPlayerShootEmpty, Vec2());
    }
    if (skeleton) skeleton->play(playerAnim(PlayerAnim::ShootFire), 1);
    SoundDef shot = sndPlayerShoot;
    shot.parameters["heat"] = heat;
    playSound(shot);
    if (world) world->spawnShootFlash(*this, kShotMuzzleOffset, shootDir);
}

// ---------------------------------------------------------------- target search

Entity* Player::findShotTarget(bool useRings, Vec2 aimDirection, int32_t probeFacing) const
{
    if (!world) return nullptr;
    if (useRings) {
        collectShotTargets(*world, shotCandidates_);
        for (const AimRing& ring : kAimRings)
            if (Entity* found = coneSearch(ring.range, ring.cone, aimDirection, shotCandidates_)) return found;
    }
    return floorProbe(probeFacing, kProbeReach);
}

Entity* Player::coneSearch(float range, float cone, Vec2 aimDirection, const std::vector<Entity*>& candidates) const
{
    const float half = cone / 2.0f;
    const float a = aimDirection.angle();
    const Vec2  edgeA = position + Vec2::polar(a - half, range);
    const Vec2  edgeB = position + Vec2::polar(a + half, range);
    Entity*     best = nullptr;
    float       bestGap = 0.0f;
    for (Entity* candidate : candidates) {
        const auto* target = static_cast<const TargetableComponent*>(candidate->getComponent(kComponentTargetable));
        const float r = target ? target->size / 2.0f : 0.0f;
        const Vec2  offset = candidate->position - position;
        const float gap = std::max(offset.length() - r, 0.0f);
        if (gap > range) continue;
        const Circle body(candidate->position, r);
        const bool   inside = Vec2::angleBetween(aimDirection, offset) < half ||
                            Segment(position, edgeA).intersectsCircle(body) ||
                            Segment(position, edgeB).intersectsCircle(body);
        if (!inside) continue;
        if (raycastSolids(*world, position, candidate->position, kSightMask).hit) continue;
        if (!best || bestGap > gap) {
            best = candidate;
            bestGap = gap;
        }
    }
    return best;
}

Entity* Player::floorProbe(int32_t probeFacing, float reach) const
{
    // Walk along the floor ahead in steps, following slopes and dropping onto
    // what lies under the probe, and collect the bands it passes.
    const float       h = height / 2.0f;
    const float       dir = float(probeFacing);
    Vec2              p = position;
    float             left = reach;
    std::vector<Rect>& bands = probeBands_;
    bands.clear();
    while (left > 0.1f) {
        const float    step = std::min(left, kProbeStep);
        const Vec2     probe(dir * step, 0.0f);
        const SolidHit hit = raycastSolids(*world, p, p + probe, kProbeMask);
        if (hit.hit) {
            const float g = hit.distance;
            bands.push_back(Rect::centredOn(p + Vec2(dir * g / 2.0f, 0.0f), g, kProbeBand));
            // A slope is followed; one that would not move the probe on (it
            // starts on the slope's line) ends it like a wall, or the walk
            // would never end.
            if (hit.solid && hit.solid->isSloped() && g >= kProbeMinAdvance) {
                p.x += dir * g;
                p.y = hit.solid->surfaceYAt(p.x) - h;
                left -= g;
            } else {
                left = 0.0f;
            }
        } else {
            bands.push_back(Rect::centredOn(p + probe * 0.5f, step, kProbeBand));
            p += probe;
            left -= step;
        }
        const SolidHit floor = raycastSolids(*world, p, p + Vec2(0.0f, h + kProbeDrop), kProbeMask);
        if (floor.hit && floor.side == kSideTop) p.y = floor.point.y - h;
    }

    collectShotTargets(*world, shotCandidates_);
    const std::vector<Entity*>& candidates = shotCandidates_;
    for (const Rect& band : bands) {
        Entity* nearest = nullptr;
        float   nearestDistance = 0.0f;
        for (Entity* candidate : candidates) {
            if (!candidate->collisionBox().intersects(band)) continue;
            const float d = (candidate->position - position).lengthSquared();
            if (!nearest || d < nearestDistance) {
                nearest = candidate;
                nearestDistance = d;
            }
        }
        if (nearest) return nearest;
    }
    return nullptr;
}
