/*
 * Turns the gun's heat into a sprite, a HUD colour or a hit colour, and flies, draws and ends the
 * shot that carries that heat. The look-ups share one band function, so shot, ammo icon and flash
 * change at the same thresholds. A bullet derives its streak length from its age, and hands the
 * same length and heat to the sprite while flying and to the effect when it ends.
 */
#include "game/player/PlayerBullet.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetNames.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Rect.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/world/IWorld.h"

namespace {

constexpr float kSpriteHeadAhead = 16.0f; // units from the position to the streak's head
constexpr float kSpriteThickness = 24.0f; // units
constexpr float kStreakShortest = 24.0f;  // units drawn at birth
constexpr float kStreakGrowth = 104.0f;   // units added over the growth time
constexpr float kStreakGrowSeconds = 0.15f;
constexpr float kImpactPushRadius = 60.0f;   // units around the end point
constexpr float kImpactPushStrength = 80.0f; // units per second

// Heat band: 0 cool, 1 warm, 2 hot.
int heatBand(float heat)
{
    // The hotter threshold is tested first because a heat of 0.9 passes both tests. Both bounds
    // are inclusive: exactly 0.85 is hot.
    if (heat >= kPlayerBulletHotHeat) return 2;
    if (heat >= kPlayerBulletWarmHeat) return 1;
    return 0;
}

// Per band: the long and the short sprite.
constexpr const char* kBulletRegions[3][2] = {
    {"playerbullet0", "playerbullet0_sm"},
    {"playerbullet1", "playerbullet1_sm"},
    {"playerbullet2", "playerbullet2_sm"},
};

} // namespace

const char* playerBulletRegionName(float heat, float length)
{
    return kBulletRegions[heatBand(heat)][length < kPlayerBulletShortLength ? 1 : 0];
}

const TextureRegion* playerBulletRegion(float heat, float length)
{
    return sprite::region(playerBulletRegionName(heat, length));
}

void drawPlayerBulletSprite(SpriteBatch& batch, Vec2 position, float angle, Vec2 scale, float length, float heat,
                            float alpha)
{
    const TextureRegion* region = playerBulletRegion(heat, length);
    // Returning before the push keeps pushTransform and popTransform paired.
    if (!region) return;
    batch.pushTransform();
    batch.transform(position, angle, scale);
    // The head stays fixed and growth extends the tail: length 24 spans x -8 to 16, length 128
    // spans -112 to 16.
    batch.drawRegion(*region, Rect(kSpriteHeadAhead - length, -kSpriteThickness / 2.0f, length, kSpriteThickness),
                     Colour(255, 255, 255, uint8_t(clamp(alpha, 0.0f, 1.0f) * 255.0f)));
    batch.popTransform();
}

Colour playerBulletHudColour(float heat)
{
    static constexpr AssetName kNames[3] = {AssetName::hud_bullet_green, AssetName::hud_bullet_yellow,
                                            AssetName::hud_bullet_red};
    return sprite::colour(assetName(kNames[heatBand(heat)]));
}

Colour playerBulletHitColour(float heat)
{
    return sprite::colour(assetName(AssetName::fx_playerBullet_hit), heatBand(heat));
}

PlayerBullet::PlayerBullet(IWorld* world, Vec2 position, float angle, float heat)
    : Bullet(world, position, Vec2::polar(angle, kPlayerBulletSpeed), kPlayerBulletSize, kPlayerBulletRange,
             kPlayerBulletDamage, true),
      heat(heat)
{
}

float PlayerBullet::drawnLength() const
{
    // A quarter sine grows fast, then eases out: age 0.075 s gives 0.707 * 104 + 24, about 98
    // units. Without the cap at 1 the sine would fall again and the streak would shrink.
    return std::sin(std::min(age / kStreakGrowSeconds, 1.0f) * kHalfPi) * kStreakGrowth + kStreakShortest;
}

void PlayerBullet::render(SpriteBatch& batch)
{
    drawPlayerBulletSprite(batch, position, flightVelocity.angle(), vec2One, drawnLength(), heat, 1.0f);
}

void PlayerBullet::onImpact(Entity*)
{
    if (!world) return;
    world->spawnPlayerBulletFx(position, flightVelocity.normalized(), drawnLength(), heat);
    applyImpactForce(*world, nullptr, position, kImpactPushRadius, kImpactPushStrength, kCategoryPlayer);
}
