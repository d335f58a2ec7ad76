#include "game/player/Powerup.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/tables/SoundDefs.h"
#include "game/world/ActivationComponent.h"
#include "game/world/IWorld.h"

namespace {

constexpr float kLasting = 999999.0f; // seconds: the kind never runs out

const PowerupKindInfo kPowerupKinds[] = {
    {"special", "powerup_special", 5, 0, 0, 8.0f, 32.0f, 1.0f},
    {"special_big", "powerup_special_big", 25, 0, 0, 8.0f, 32.0f, 0.6f},
    {"special_max", "powerup_special_max", 400, 0, 0, kLasting, 32.0f, 0.0f},
    {"super", "powerup_super", 0, 5, 0, 8.0f, 32.0f, 1.0f},
    {"super_big", "powerup_super_big", 0, 25, 0, 8.0f, 32.0f, 0.6f},
    {"super_max", "powerup_super_max", 0, 360, 0, kLasting, 32.0f, 0.0f},
    {"health_up", "powerup_health_max", 0, 0, 2, kLasting, 64.0f, 0.3f},
};
static_assert(std::size(kPowerupKinds) == size_t(PowerupKind::Count), "one row per powerup kind");

constexpr float kLifetimeSpread = 0.15f;     // lifetime x (1 +- up to this)
constexpr float kFlingSpeed = 360.0f * 1.2f; // units per second of a checkpoint's or kind's throw
constexpr float kFlingLean = 0.6f;           // largest sideways part of the throw's direction
constexpr float kDropSpeedMin = 240.0f;      // units per second of a dropped powerup
constexpr float kDropSpeedMax = 360.0f;
constexpr float kFlingDamping = 0.95f;       // per step
constexpr float kMagnetDamping = 0.85f;      // per step
constexpr float kMagnetDampBase = 0.002f;
constexpr float kMagnetRest = 2.0f;          // units per second below which the pull stops
constexpr float kMagnetMinReach = 40.0f;     // the pull acts as if the player were at least this far
constexpr float kMagnetStep = 1.0f / 60.0f;  // attraction time per pull, whatever the step length
constexpr float kMagnetRamp = 16.0f;         // the pull grows at this rate per second of attraction ...
constexpr float kMagnetRampMax = 16.0f;      // ... up to this
constexpr float kMagnetBase = 4.0f;
constexpr float kCollectableMeter = 0.15f;   // fling timer below which a meter kind can be taken
constexpr float kCollectableHealth = 0.001f;
constexpr float kFlingRateMeter = 2.0f;      // fling timer per second
constexpr float kFlingRateHealth = 1.0f;
constexpr float kSpriteScale = 0.25f;
constexpr float kRaysScale = 0.3125f;

// Outer radius (units) and strength at that radius of each magnet ring.
constexpr float kRingRadius[kMagnetRings] = {80.0f, 200.0f, 360.0f};
constexpr float kRingStrength[kMagnetRings] = {1.6f, 0.8f, 0.2f};

int32_t validKind(int32_t kind) { return kind >= 0 && kind < int32_t(PowerupKind::Count) ? kind : 0; }

} // namespace

const PowerupKindInfo& powerupKindInfo(int32_t kind) { return kPowerupKinds[validKind(kind)]; }

Powerup::Powerup(IWorld* world, Vec2 position, int32_t kind_)
    : Entity(world, position, powerupKindInfo(kind_).size, powerupKindInfo(kind_).size), kind(kind_)
{
    // The sign is drawn before the amount.
    const float sign = float(randomSign());
    lifetime = info().lifetime * (1.0f + kLifetimeSpread * sign * random01());
    addComponent(std::make_unique<ActivationComponent>(this, 3, 0, nullptr));
}

int32_t Powerup::renderLayers() const { return isHealth() ? kHealthPowerupRenderLayer : kPowerupRenderLayer; }

void Powerup::fling()
{
    const float sign = float(randomSign());
    const float lean = sign * random01() * kFlingLean;
    flingVelocity = Vec2(lean, -1.0f).normalized() * kFlingSpeed;
    flingTimer = 1.0f;
    placed = false;
}

void Powerup::flingRandomly()
{
    const Vec2 direction = randomDirection();
    flingVelocity = direction * randomRange(kDropSpeedMin, kDropSpeedMax);
    flingTimer = 1.0f;
    placed = false;
}

bool Powerup::isCollectable() const
{
    if (kind >= 0 && kind < int32_t(PowerupKind::HealthUp)) return flingTimer < kCollectableMeter;
    if (isHealth()) return flingTimer < kCollectableHealth;
    return true;
}

bool Powerup::attractTo(const Entity& player, int32_t ring)
{
    if (ring < 0 || ring >= kMagnetRings) return false;
    const float d = (player.position - position).length();
    if (d > kRingRadius[ring]) {
        // A health_up in view is pulled from the outer ring however far it is.
        const bool inView = world && collisionBox().intersects(world->camera().viewRect());
        if (!(ring == 2 && isHealth() && inView)) return false;
    }
    if (placed && ring > 0) return false;
    // The outer ring keeps a pull going but does not start one.
    if (ring == 2 && !isHealth() && magnetVelocity.length() < kMagnetRest) return false;

    float strength = kRingStrength[0];
    if (ring > 0) {
        const float u = inverseLerp(d, kRingRadius[ring - 1], kRingRadius[ring]);
        strength = kRingStrength[ring] + (kRingStrength[ring - 1] - kRingStrength[ring]) * (1.0f - u);
    }
    placed = false;
    Vec2 v = player.position - position;
    if (v.length() < kMagnetMinReach) v = v.normalized() * kMagnetMinReach;
    attractTime += kMagnetStep;
    magnetTarget = v * (std::min(attractTime * kMagnetRamp, kMagnetRampMax) + kMagnetBase) * info().magnetFactor *
                   strength * (1.0f - flingTimer);
    return true;
}

void Powerup::collect()
{
    playSound(isHealth() ? sndPowerupHealthPickup : sndPowerupNormalPickup);
    remove();
}

void Powerup::update(float dt)
{
    const float rate = isHealth() ? kFlingRateHealth : kFlingRateMeter;
    flingTimer = std::max(flingTimer - rate * dt, 0.0f);
    flingVelocity *= kFlingDamping;
    magnetTarget *= kMagnetDamping;
    magnetVelocity = Vec2::damp(magnetVelocity, magnetTarget, kMagnetDampBase, dt);
    if (magnetVelocity.length() < kMagnetRest) {
        magnetVelocity = Vec2();
        attractTime = 0.0f;
    }

    const Rect stage = world ? world->stageRect() : Rect();
    const Rect box = collisionBox();
    if (isHealth() && (box.intersects(stage) || magnetVelocity.length() >= kMagnetRest))
        playAttachedSound(sndPowerupHealthLoop);

    velocity += magnetVelocity * info().magnetFactor + flingVelocity;
    position.y = std::max(position.y, stage.y);

    if (placed) {
        const bool inView = world && box.intersects(world->camera().viewRect());
        if (!stage.containsRect(box) && !inView) {
            remove();
            return;
        }
    } else {
        lifetime -= dt;
        if (lifetime <= 0.0f) {
            lifetime = 0.0f;
            remove();
            return;
        }
    }
    Entity::update(dt);
}

void Powerup::render(SpriteBatch& batch)
{
    if (isHealth())
        batch.drawRegionCentred(sprite::region("ability_rays"), position, age * kPi / 2.0f, Vec2::splat(kRaysScale),
                                sprite::colour("fx_healthup_rays"));
    const float alpha = powerupBlink(lifetime) * 255.0f;
    const float shrink = lifetime < 0.4f ? inverseLerp(lifetime, 0.0f, 0.4f) : 1.0f;
    batch.drawRegionCentred(sprite::region(info().sprite), position, 0.0f, Vec2::splat(kSpriteScale * shrink),
                            Colour::withAlpha(colourWhite, uint8_t(std::clamp(alpha, 0.0f, 255.0f))));
    Entity::render(batch);
}

int32_t powerupKindFromName(const std::string& name)
{
    for (int32_t i = 0; i < int32_t(PowerupKind::Count); ++i)
        if (name == kPowerupKinds[i].name) return i;
    return 0;
}

std::string powerupKindName(int32_t kind) { return powerupKindInfo(kind).name; }

float powerupBlink(float t)
{
    if (t < 0.4f) return std::sin(inverseLerp(t, 0.1f, 0.4f) * kPi / 2.0f);
    if (t < 1.6f) return 1.0f - std::fabs(std::sin(inverseLerp(t, 0.4f, 1.6f) * 3.0f * kPi)) * 0.75f;
    return 1.0f;
}
