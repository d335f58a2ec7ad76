/*
 * Keeps a wall's strength as a count of hits that shots lower and time restores, and draws the
 * wall's damage from it. canTakeDamage narrows damage to shots, onDamaged takes one hit off and
 * drops the solid at zero, and update regains hits and times the break. render turns hits into
 * colours and, once the wall is down, brokenTime into a short fade.
 */
#include "game/objects/DestroyWall.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/tables/SoundDefs.h"
#include "game/text/TextLookup.h"
#include "game/world/HitImpact.h"
#include "game/world/IWorld.h"
#include "game/world/TargetableComponent.h"

namespace {

constexpr float       kTargetSize     = 80.0f;
constexpr float       kTargetSize2    = 40.0f;
constexpr float       kTile           = 40.0f;  // world units per drawn piece
constexpr float       kDamagePerHit   = 0.125f;
constexpr float       kUpperDamage    = 0.4f;   // from here the colours come from entries 1 and 2
constexpr float       kLyingOffsetY   = -7.0f;  // world units: a wall wider than high sits a little higher
constexpr float       kBeamScrollSeconds = 1.2f;
constexpr float       kBeamScrollPixels  = 160.0f;
constexpr float       kBeamPulseSeconds  = 1.6f;
constexpr ShakeAmount kBreakShake{0.5f, 1.0f};
constexpr int32_t     kHintTextId     = 205;    // "SHOOT"

// The piece of tile i of n: a one-tile wall uses the top piece.
const char* piece(int32_t i, int32_t n)
{
    if (i == 0) return "top";
    return i == n - 1 ? "bottom" : "middle";
}

} // namespace

DestroyWall::DestroyWall(IWorld* world, Vec2 position, float width, float height, bool tutorial_)
    : TrapBlock(world, position, width, height), tutorial(tutorial_)
{
    addComponent(std::make_unique<TargetableComponent>(this, kTargetSize, kTargetSize2, this));
}

DestroyWall* DestroyWall::create(IWorld* world, Vec2 position, float width, float height, bool tutorial)
{
    return new DestroyWall(world, position, width, height, tutorial);
}

void DestroyWall::onLevelStart()
{
    TrapBlock::onLevelStart();
    if (solid) solid->layer8 = true;
}

void DestroyWall::update(float dt)
{
    // Each hit taken zeroes this counter, so the first regained hit needs kRegenFrames updates
    // without damage; further ones follow at the same interval, up to kHits.
    if (++regenFrames >= kRegenFrames) {
        regenFrames = 0;
        hits = std::min(hits + 1, kHits);
    }
    if (!isStanding()) brokenTime += dt;
    TrapBlock::update(dt);
}

bool DestroyWall::canTakeDamage(Entity*, const DamageInfo& info, int)
{
    return info.fromAttack && info.source == "shoot";
}

void DestroyWall::onDamaged(Entity*, const DamageInfo& info, const DamageResult&, int)
{
    hits = std::max(hits - 1, 0);
    regenFrames = 0;
    // Without the isStanding test, a shot handled while the wall is already down would repeat the
    // sound and the shake.
    if (hits > 0 || !isStanding()) return;
    playSound(sndDestroyWallKill);
    if (world) world->shake().add(info.impact.push, kBreakShake);
    solid->standing = false;
}

void DestroyWall::render(SpriteBatch& batch)
{
    // A broken wall stays visible for the length of its fade, though its solid no longer stands.
    if (isStanding() || (solid && brokenTime < kFadeSeconds)) {
        // Colours by damage: entries 0 -> 1 up to 40 % damage, 1 -> 2 above.
        const float   damage = 1.0f - float(hits) * kDamagePerHit;
        // With 6 hits left the damage is 0.25, which blends entries 0 and 1 at t 0.625; with 4
        // left it is 0.5, which blends entries 1 and 2 at about 0.17.
        const int32_t upper = damage >= kUpperDamage ? 1 : 0;
        const float   t = upper ? inverseLerp(damage, kUpperDamage, 1.0f) : inverseLerp(damage, 0.0f, kUpperDamage);
        Colour outline = Colour::lerp(sprite::colour("trap_destroywall_outline", upper),
                                      sprite::colour("trap_destroywall_outline", upper + 1), t);
        Colour fill = Colour::lerp(sprite::colour("trap_destroywall_fill", upper),
                                   sprite::colour("trap_destroywall_fill", upper + 1), t);
        Vec2 scale(1.0f, 1.0f);
        if (!isStanding()) {
            // Flashes white, then narrows to nothing with a last bulge.
            const float u = brokenTime / kFadeSeconds;
            const float white = inverseLerp(u, 0.0f, 0.6f);
            outline = Colour::lerp(outline, colourWhite, white);
            fill = Colour::lerp(fill, colourWhite, white);
            // The bulge and the narrowing overlap: at u 0.6 the width factor is 1 + 0.1875, and at
            // 0.7 it is 1 - 0.25 + 0.25, back to 1.
            scale.x = 1.0f - inverseLerp(u, 0.6f, 1.0f) + 0.25f * inverseLerp(u, 0.3f, 0.7f);
        }
        // Cut down to whole tiles, but at least one: a wall 130 long draws three, covering 120
        // units about its centre.
        const int32_t n = std::max(int32_t(longerSide() / kTile), 1);
        // A square wall counts as lying.
        const bool    upright = height > width;
        const Vec2    offset = upright ? vec2Zero : Vec2(0.0f, kLyingOffsetY);

        const float seconds = world ? world->seconds() : 0.0f;
        // p stays between 0.8 and 1, so the beam is 32 to 40 units wide.
        const float p = 0.9f + 0.1f * std::sin(2.0f * kPi * cyclePhase(seconds, kBeamPulseSeconds));
        const TextureRegion* beamSprite = sprite::region("trap_destroywall_beam");
        TextureRegion        beam;
        if (beamSprite) {
            const float scroll = cyclePhase(seconds, kBeamScrollSeconds) * kBeamScrollPixels;
            // The square window starts 80 pixels down at 0.6 seconds and jumps back to the top at
            // 1.2, so the image has to repeat every 160 pixels for the jump not to show.
            beam = TextureRegion::subRegion(*beamSprite, Rect(0.0f, scroll, beamSprite->width, beamSprite->width));
        }

        batch.pushTransform();
        batch.transform(collisionBox().centre() + offset, upright ? 0.0f : kHalfPi, scale);
        // The tiles form an upright column about the origin, which the transform turns for a lying
        // wall. Three tiles have their tops at -60, -20 and 20.
        Rect tile(-kTile / 2.0f, -kTile / 2.0f * float(n), kTile, kTile);
        for (int32_t i = 0; i < n; ++i, tile.y += kTile) {
            // Names built here; the asset test builds each piece's name and looks it up.
            const std::string fillName = std::string("trap_destroywall_fill_") + piece(i, n);
            const std::string outlineName = std::string("trap_destroywall_outline_") + piece(i, n);
            batch.drawRegion(sprite::region(fillName), tile, fill);
            if (beamSprite) {
                const float w = kTile * p;
                batch.drawRegion(beam, Rect(tile.centre().x - w / 2.0f, tile.y, w, tile.h), outline);
            }
            // Drawn last, so the outline lies over both the fill and the beam.
            batch.drawRegion(sprite::region(outlineName), tile, outline);
        }
        batch.popTransform();
    }
    Entity::render(batch);
}

void DestroyWall::drawHudOverlay(SpriteBatch& batch)
{
    if (tutorial && isStanding()) drawTutorialArrow(batch, getText(kHintTextId), 1.0f, 0.1f);
}
