/*
 * Runs the level's guns through a cycle of aiming, charging and resting, counted in updates rather
 * than seconds. TurretBase::update owns the cycle and calls two virtual hooks: needsTarget before
 * a charge may begin and fire when it ends. The aim is kept in direction, and the entity's
 * rotation is copied from it after each skeleton update.
 */
#include "game/objects/Turret.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "game/objects/TrapArt.h"
#include "game/player/BulletDef.h"
#include "game/world/ActivationComponent.h"
#include "game/world/IWorld.h"

namespace {

constexpr float kSize       = 48.0f;
constexpr float kFlashScale = 1.0f;

const AnimDef kAnimIdle("idle", true);
const AnimDef kAnimCharge("charge", false);
const AnimDef kAnimAttack("attack", false);

// A zero vector from a broken level aims right.
Vec2 aimOf(Vec2 v) { return v.lengthSquared() > 0.0f ? v.normalized() : Vec2(1.0f, 0.0f); }

} // namespace

TurretBase::TurretBase(IWorld* world, Vec2 position, Vec2 direction_, const char* skeletonName, bool worldSkin)
    : Entity(world, position, kSize, kSize), direction(aimOf(direction_))
{
    addComponent(std::make_unique<ActivationComponent>(this, 1, 2, nullptr));
    originCentred = true;
    rotation = direction.angle();
    // Must come before playAnimation, which does nothing while there is no skeleton.
    setTrapSkeleton(*this, skeletonName, worldSkin);
    playAnimation(kAnimIdle);
}

void TurretBase::playAnimation(const AnimDef& def)
{
    // The pointer is null when the skeleton was missing; the turret then still aims and fires.
    if (skeleton) skeleton->play(def);
}

void TurretBase::afterSkeletonUpdate() { rotation = direction.angle(); }

void TurretBase::update(float dt)
{
    // Counted before the state tests, so a rest also runs down outside the Active state. Set to
    // 120 in one update, it reaches 0 in the 120th after it, and that update aims again.
    cooldown = std::max(cooldown - 1, 0);
    if (!world || !world->isActive()) {
        playAnimation(kAnimIdle);
        // firing is left as it is, so an interrupted charge counts from 0 again once the level is
        // Active.
        frame = 0;
    } else if (firing) {
        // frame is 0 in the update that starts the charge, so the shot comes exactly kChargeFrames
        // updates later.
        if (++frame >= kChargeFrames) {
            fire();
            playAnimation(kAnimAttack);
            firing = false;
            cooldown = kRestFrames;
        }
    } else if (cooldown == 0) {
        playAnimation(kAnimIdle);
        if (const Entity* player = getPlayer(*world)) {
            const Vec2  toPlayer = offsetTo(*player).normalized();
            const float a = Vec2::signedAngleTo(direction, toPlayer);
            const float limit = kTurnRate * dt;
            // The turn is capped at limit in either direction: at 60 steps a second that is about
            // 0.0314 radians, or 1.8 degrees. A smaller angle is closed in one step without
            // overshooting.
            direction = Vec2::unitFromAngle(direction.angle() + std::clamp(a, -limit, limit));
            // Here a is the angle before this step's turn. A player 4 degrees off is within
            // tolerance: the aim still turns 1.8 degrees, and the remaining 2.2 stay for the whole
            // charge.
            if (std::fabs(a) <= kAimTolerance && needsTarget()) {
                firing = true;
                frame = 0;
                playAnimation(kAnimCharge);
            }
        }
    }
    Entity::update(dt);
}

Turret::Turret(IWorld* world, Vec2 position, Vec2 direction) : TurretBase(world, position, direction, "turret", true)
{
}

Turret* Turret::create(IWorld* world, Vec2 position, Vec2 direction) { return new Turret(world, position, direction); }

void Turret::fire()
{
    if (!world) return;
    // The bullet follows the aim held since the charge began, not the player's present position.
    world->fireEnemyBullet(*this, direction, kEnemyBulletDefault);
    world->spawnBulletFiredFx(*this, kFlashScale, direction);
}

HomingTurret::HomingTurret(IWorld* world, Vec2 position, Vec2 direction)
    : TurretBase(world, position, direction, "homing_turret", false)
{
}

HomingTurret* HomingTurret::create(IWorld* world, Vec2 position, Vec2 direction)
{
    return new HomingTurret(world, position, direction);
}

bool HomingTurret::needsTarget() { return !tracked.set || !tracked.get(); }
