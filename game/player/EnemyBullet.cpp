/*
 * Steers, draws and fires the shots that hurt the player. The firing functions build a shot from a
 * BulletDef and add it to the world's entities; update() then bends the heading of a big shot,
 * leaves a trail and hands over to Bullet::update() for hits, range and movement. The shot keeps
 * its own copy of the definition, which later selects its behaviour, effects and art, while the
 * inherited range counts down separately.
 */
#include "game/player/EnemyBullet.h"

#include <cmath>

#include "engine/assets/SpriteFrames.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/player/Player.h"
#include "game/world/IWorld.h"

namespace {

constexpr float kHomingBase = 0.1f;      // share of the turn left after one second
constexpr float kPopSeconds = 0.3f;      // the shot pops in over this
constexpr float kPopOvershoot = 0.8f;
constexpr float kSpriteShare = 0.25f;    // shots draw at a quarter of their sprite
constexpr float kOrbSpin = 1.5f * kPi;   // radians per second of the orb's wobble
constexpr float kShortSpin = 3.6f * kPi; // ... of the short shots
constexpr float kFlameJitter = 10.0f;    // degrees either way of a flame's aim
constexpr float kFlameScale = 0.25f;

// The orb's three layers, back to front, and their wobble (x, y).
struct OrbLayer {
    const char* region;
    float       sx, sy;
};
constexpr OrbLayer kOrbLayers[] = {
    {"enemybullet2", 0.04f, 0.02f},
    {"enemybullet1", 0.08f, 0.06f},
    {"enemybullet0", 0.12f, 0.12f},
};

} // namespace

EnemyBullet::EnemyBullet(IWorld* world, Vec2 position, Vec2 direction, const BulletDef& def)
    : Bullet(world, position, direction * def.speed, def.size, def.range, def.damage, false), def(def)
{
    // Inside a constructor this call resolves to EnemyBullet's own isFlame(). It reads the member
    // def, which is already set by the time the body runs.
    if (isFlame()) spin = randomAngle();
}

// Depends on the enum order: a kind inserted before Flame becomes ordinary, one added after it
// does not.
bool EnemyBullet::isOrdinary() const { return def.kind >= 0 && def.kind < int32_t(EnemyBulletKind::Flame); }

void EnemyBullet::update(float dt)
{
    if (def.kind == int32_t(EnemyBulletKind::Big) && world) {
        if (const Entity* player = getPlayer(*world)) {
            const Vec2 heading = flightVelocity.normalized();
            const Vec2 toPlayer = (player->position - position).normalized();
            // Blending two unit vectors shortens them: halfway between headings at right angles
            // the length is about 0.71. Normalizing again keeps the shot at its full speed while
            // it turns.
            flightVelocity = Vec2::damp(heading, toPlayer, kHomingBase, dt).normalized() * def.speed;
        }
    }
    // Runs before Bullet::update(), which may remove the shot and advances frame, so the first
    // trail call sees frame 0.
    if (world) world->spawnEnemyBulletTrail(*this, def, frame);
    Bullet::update(dt);
}

void EnemyBullet::onImpact(Entity*)
{
    if (world) world->spawnEnemyBulletHitFx(*this, def);
}

void EnemyBullet::onDestroyed()
{
    if (world) world->spawnEnemyBulletBurst(*this, def);
}

void EnemyBullet::drawWobbling(SpriteBatch& batch, const char* regionName, float spinRate, float wobble,
                               float grow) const
{
    // Sine and cosine put the two axes a quarter cycle apart. With wobble 0.1 the scale starts at
    // 1 by 1.1 and reaches 1.1 by 1 a quarter cycle later.
    const float a = age * spinRate;
    const Vec2  scale = Vec2(1.0f + wobble * std::sin(a), 1.0f + wobble * std::cos(a)) *
                       (enemyBulletDrawScale(def.kind) * grow);
    // The extra quarter turn lays the sprite's vertical axis along the flight.
    batch.drawRegionCentred(sprite::region(regionName), position, flightVelocity.angle() + kHalfPi, scale,
                            Colour::white());
}

void EnemyBullet::render(SpriteBatch& batch)
{
    // Grows with age during the pop-in; the flame case ignores it and draws at its own fixed
    // scale.
    const float grow = easeOvershoot(inverseLerp(age, 0.0f, kPopSeconds), kPopOvershoot) * kSpriteShare;
    const float heading = flightVelocity.angle();
    const Colour white = Colour::white();
    switch (EnemyBulletKind(def.kind)) {
        case EnemyBulletKind::Orb: {
            batch.pushTransform();
            batch.transform(position, heading, Vec2::splat(grow * enemyBulletDrawScale(def.kind)));
            const float a = age * kOrbSpin;
            for (const OrbLayer& layer : kOrbLayers) {
                const TextureRegion* region = sprite::region(layer.region);
                if (!region) continue;
                const float w = region->width * (1.0f + layer.sx * std::sin(a));
                const float h = region->height * (1.0f + layer.sy * std::cos(a));
                // The shot's position sits 70% along the width: a layer 100 wide reaches from -70
                // to 30, so most of it trails behind the heading.
                batch.drawRegion(*region, Rect(-0.7f * w, -0.5f * h, w, h), white);
            }
            // Must match the push above, or the orb's transform would carry over into later
            // drawing.
            batch.popTransform();
            break;
        }
        case EnemyBulletKind::ShortSmall:
        case EnemyBulletKind::Short: drawWobbling(batch, "enemybullet_short", kShortSpin, 0.1f, grow); break;
        case EnemyBulletKind::Big: drawWobbling(batch, "enemybullet_big", kOrbSpin, 0.06f, grow); break;
        case EnemyBulletKind::Flame: {
            const SpriteFrames* frames = sprite::sequence("enemybullet_flame_");
            // Picks the frame by distance flown: with 50 of 200 units left, used is 0.75. A zero
            // starting range gives 1 instead of dividing by zero, and the clamp covers a range
            // that has dropped below zero.
            const float         used = 1.0f - clamp(def.range > 0.0f ? range / def.range : 0.0f, 0.0f, 1.0f);
            if (const TextureRegion* frame = frames ? frames->frameAt(used) : nullptr)
                batch.drawRegionCentred(*frame, position, spin, Vec2::splat(kFlameScale), white);
            break;
        }
        default: break;
    }
    Entity::render(batch);
}

// ---------------------------------------------------------------- firing

EnemyBullet* IWorld::fireEnemyBullet(Entity& shooter, Vec2 direction, const BulletDef& def)
{
    auto* bullet = new EnemyBullet(this, shooter.position, direction, def);
    entities().add(bullet);
    // Starts the shot at the shooter's edge rather than its centre: a shorter side of 40 moves it
    // 20 units along its direction.
    bullet->move(direction * (shooter.shorterSide() * 0.5f));
    return bullet;
}

void IWorld::fireBulletPair(Entity& shooter, Vec2 offset, float range, float angle, float distance)
{
    // A copy, because the shared definition has range 0 and a flame made from it would end on its
    // first step.
    BulletDef flame = kEnemyBulletFlame;
    flame.range = range;
    for (int i = 0; i < 2; ++i) {
        // Two draws in a fixed order (the operands of one product have none).
        const float amount = random01();
        // Each flame draws its own jitter, so the two usually diverge: an amount of 0.5 with a
        // negative sign turns one by -5 degrees.
        const float jitter = toRadians(kFlameJitter) * amount * float(randomSign());
        const Vec2  direction = Vec2::unitFromAngle(angle + jitter);
        // The offset is added as given, without turning it to the aim; only distance follows the
        // jittered direction.
        entities().add(new EnemyBullet(this, shooter.position + offset + direction * distance, direction, flame));
    }
}

void IWorld::fireBulletPairFromCentre(Entity& shooter, Vec2 offset, float range, float angle)
{
    fireBulletPair(shooter, offset, range, angle, shooter.shorterSide() * 0.5f);
}
