/*
 * Places, raises and ages a short-lived spike that hurts the player. spawnTankSpike finds the
 * ground one step along, adds a spike there and returns its place, so that a caller can chain a
 * row by passing it back in. Each spike then runs on its own count of updates, which arms and
 * disarms its two hit boxes and finally removes it.
 */
#include "game/enemies/TankSpike.h"

#include <iterator>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "game/enemies/EnemyRigs.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/IWorld.h"

namespace {

constexpr float   kSpikeWidth = 40.0f;  // units, times the scale
constexpr float   kSpikeHeight = 100.0f;
// Taken off after scaling, so it does not grow with the spike: the box is 28 wide at scale 1 and
// 44 at scale 1.4.
constexpr float   kBoxInset = 12.0f;    // units off the box's width
constexpr float   kSpacing = 40.0f;     // units between spikes, times the scale
constexpr float   kProbeDepth = 80.0f;  // units below, plus half the spike's height
constexpr int32_t kGroundMask = 11;
constexpr float   kTiltDegrees = 4.0f;
constexpr int32_t kLowerLiveFrom = 6, kLowerLiveTo = 8;  // frames, end exclusive
constexpr int32_t kWholeLiveFrom = 8, kWholeLiveTo = 36;
constexpr int32_t kLifeFrames = 47;
constexpr int32_t kPass = 2;            // drawn before the enemies
constexpr int32_t kHurtLaunching = 1;
constexpr int32_t kDamage = 2;          // hit points
constexpr float   kLargeScale = 1.4f, kLargeSkeletonFactor = 0.85f;

const AnimDef     kRiseAnim(kTankSpikeAnim, false);
const SoundDef    kRiseSound("enemy/tank/smash_attack", kSoundPriorityCommon);

} // namespace

TankSpike::TankSpike(IWorld* world, Vec2 position, float scale, float skeletonFactor)
    : Entity(world, position, kSpikeWidth * scale, kSpikeHeight * scale)
{
    setSkeleton(kTankSpikeRig);
    // The tilt falls between 4 degrees one way and 4 the other.
    rotation = random01() * toRadians(kTiltDegrees) * float(randomSign());
    drawScale = skeletonFactor * scale;
    if (skeleton) skeleton->play(kRiseAnim, 0);
    variant = randomIndex(int32_t(std::size(kTankSpikeSlots)));
    auto hb = std::make_unique<HitboxComponent>(this, this, kCategoryPlayer, 0, 3);
    // Emptied first so that the two boxes below are numbers 0 and 1, the indices update uses to
    // arm them. Both start with no flags and so harmless.
    hb->boxes.clear();
    const float w = width - kBoxInset;
    // At scale 1 this box is 75 high and centred 12.5 below the middle, so it spans -25 to 50: the
    // top quarter is left out.
    hb->boxes.push_back({0, Rect::centredOn({0.0f, height * 0.125f}, w, height * 0.75f), 0});
    hb->boxes.push_back({0, Rect::centredOn({0.0f, 0.0f}, w, height), 1});
    addComponent(std::move(hb));
}

void TankSpike::update(float dt)
{
    if (HitboxComponent* hb = hitbox()) {
        // The flags must be set before scanHits, which would otherwise work with those of the
        // previous update. The two ranges meet at frame 8, so the boxes are never armed together.
        hb->boxes[0].flags = lifeFrames >= kLowerLiveFrom && lifeFrames < kLowerLiveTo ? kBoxAttack : 0;
        hb->boxes[1].flags = lifeFrames >= kWholeLiveFrom && lifeFrames < kWholeLiveTo ? kBoxAttack : 0;
        hb->scanHits();
    }
    // The count goes up after the boxes are set, so the first update sees frame 0. The 47th
    // removes the spike and skips the base update.
    if (++lifeFrames >= kLifeFrames) {
        remove();
        return;
    }
    Entity::update(dt);
}

void TankSpike::afterSkeletonUpdate()
{
    if (!skeleton) return;
    for (int32_t i = 0; i < int32_t(std::size(kTankSpikeSlots)); ++i)
        if (i != variant) skeleton->hideSlot(kTankSpikeSlots[i]);
}

int32_t TankSpike::renderLayers() const { return kPass; }

void TankSpike::onHit(Entity& target, const std::vector<HitBox>&)
{
    applyHitTo(this, target, DamageInfo(kHurtLaunching), kDamage);
}

Vec2 tankSpikePosition(IWorld& world, int32_t direction, Vec2 from, float scale)
{
    const Vec2     next = from + Vec2(float(direction) * kSpacing * scale, 0.0f);
    // The ray starts at the middle height of the previous spike. At scale 1 it reaches 130 down,
    // which is 80 below the foot of a spike at that height.
    const SolidHit hit = raycastSolids(world, next, next + Vec2(0.0f, kProbeDepth + kSpikeHeight / 2.0f * scale),
                                       kGroundMask);
    if (!hit.hit) return next;
    // Lifts the centre half a height so that the foot meets the ground. From (200, 300) heading
    // right at scale 1 with ground at y 360, the spike is centred at (240, 310).
    return hit.point - Vec2(0.0f, kSpikeHeight / 2.0f * scale);
}

Vec2 spawnTankSpike(IWorld& world, int32_t direction, Vec2 from, float scale, float skeletonFactor)
{
    const Vec2 at = tankSpikePosition(world, direction, from, scale);
    auto*      spike = new TankSpike(&world, at, scale, skeletonFactor);
    world.entities().add(spike);
    spike->playSound(kRiseSound);
    return at;
}

Vec2 spawnLargeTankSpike(IWorld& world, int32_t direction, Vec2 from)
{
    // The drawing factor is multiplied by the scale, so this spike is drawn at 0.85 x 1.4 = 1.19
    // while its size is 56 x 140.
    return spawnTankSpike(world, direction, from, kLargeScale, kLargeSkeletonFactor);
}
