/*
 * Runs an anchor that is either ready or resting, with cooldown as the shared state. canTakeDamage
 * admits a dash only at 0, onDamaged drops the powerups and starts both clocks, and update moves
 * them on. targetClass and render test the same counter, so lock-on, damage and sprite switch
 * together. The rest is counted in steps and the pulse in seconds, so the two need not end
 * together.
 */
#include "game/objects/Hookshot.h"

#include <algorithm>
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/player/PowerupDropper.h"
#include "game/text/TextLookup.h"
#include "game/world/ActivationComponent.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/HitpointsComponent.h"
#include "game/world/IWorld.h"
#include "game/world/TargetableComponent.h"

namespace {

constexpr float   kSize         = 40.0f;
constexpr int32_t kPriority     = 3;
constexpr float   kSpriteScale  = 0.25f; // the sprite has 4 pixels per world unit
constexpr float   kPulseGrowth  = 0.6f;
constexpr float   kPulseSpan    = 0.4f;  // seconds of the pulse
constexpr int32_t kHintTextId   = 206;   // "AIR POP"

} // namespace

Hookshot::Hookshot(IWorld* world, Vec2 position, bool tutorial_)
    : Entity(world, position, kSize, kSize), tutorial(tutorial_)
{
    addComponent(std::make_unique<ActivationComponent>(this, 3, 2, nullptr));
    addComponent(std::make_unique<TargetableComponent>(this, shorterSide(), shorterSide(), this));
    addComponent(std::make_unique<HitboxComponent>(this, this, 0, kCategoryPlayer, kPriority));
    addComponent(std::make_unique<HitpointsComponent>(this, 1, this));
}

Hookshot* Hookshot::create(IWorld* world, Vec2 position, bool tutorial)
{
    return new Hookshot(world, position, tutorial);
}

void Hookshot::update(float dt)
{
    // Stopping at 0 matters, because canTakeDamage and targetClass compare with exactly 0. The 60
    // set by a hit is used up after 60 updates.
    cooldown = std::max(cooldown - 1, 0);
    pulseTime = std::min(pulseTime + dt, kPulseSeconds);
    Entity::update(dt);
}

bool Hookshot::canTakeDamage(Entity*, const DamageInfo& info, int)
{
    return cooldown == 0 && info.fromAttack && info.source == "dash";
}

void Hookshot::onDamaged(Entity*, const DamageInfo&, const DamageResult&, int)
{
    if (world) world->powerupDropper().spawnPowerupBurst(*this);
    cooldown = kRestFrames;
    pulseTime = 0.0f;
}

bool Hookshot::targetClass()
{
    // The world is needed too, as the reach is measured to that world's player.
    if (cooldown != 0 || !world) return false;
    const Entity* player = getPlayer(*world);
    return player && offsetTo(*player).length() < kTargetReach;
}

void Hookshot::render(SpriteBatch& batch)
{
    // pulseTime starts at 4.0, already past the 0.4 s span, so a new anchor does not look freshly
    // hit. An envelope value of 1 gives a scale of 1.6 * 0.25 = 0.4.
    const float pulse = fadeEnvelopeSine(inverseLerp(pulseTime, 0.0f, kPulseSpan), 0.3f, 0.2f, 0.5f);
    const float scale = (1.0f + kPulseGrowth * pulse) * kSpriteScale;
    const TextureRegion* sprite = sprite::region(cooldown > 0 ? "trap_hookshot_off" : "trap_hookshot_on");
    batch.drawRegionCentred(sprite, position, 0.0f, Vec2(scale, scale), colourWhite);
    Entity::render(batch);
}

void Hookshot::drawHudOverlay(SpriteBatch& batch)
{
    if (tutorial) drawTutorialArrow(batch, getText(kHintTextId), 1.0f, 1.0f);
}
