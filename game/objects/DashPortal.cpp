/*
 * Animates a portal on two separate counters and draws its two sides from shared geometry. fxFrame
 * paces the particle bursts from the start, while activeFrames counts only after activate, up to
 * the 90th update, and drives the door sprite and the glow's colour. A side is passed as a sign,
 * -1 for left and +1 for right, which the rectangles test or multiply by.
 */
#include "game/objects/DashPortal.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TrapArt.h"
#include "game/tables/SoundDefs.h"
#include "game/world/IWorld.h"

namespace {

constexpr int32_t kFxInterval   = 20;    // steps between particle bursts
constexpr float   kDoorWidth    = 40.0f; // world units, centred on each edge
constexpr float   kFxStripWidth = 10.0f; // world units beside each edge
constexpr float   kFxReach      = 32.0f; // how far past the door the particles aim
constexpr float   kFxGrowX      = 8.0f;
constexpr float   kFxGrowY      = 16.0f;
constexpr float   kGlowScale    = 0.25f;
constexpr float   kGlowPeriodRate = kHalfPi; // radians per second of the pulse
constexpr int     kMirrorX      = 1;

} // namespace

DashPortal::DashPortal(IWorld* world, Rect rect) : Solid(world, rect) {}

DashPortal* DashPortal::create(IWorld* world, Rect rect) { return new DashPortal(world, rect); }

Rect DashPortal::doorRect(int32_t side) const
{
    const Rect& r = rect();
    // Half of each door lies inside the portal: with edges at 100 and 180 the left door spans 80
    // to 120 and the right one 160 to 200.
    const float x = side < 0 ? r.x : r.right();
    return {x - kDoorWidth / 2.0f, r.y, kDoorWidth, r.h};
}

Rect DashPortal::fxSourceRect(int32_t side) const
{
    const Rect& r = rect();
    return {side < 0 ? r.x - kFxStripWidth : r.right(), r.y, kFxStripWidth, r.h};
}

Rect DashPortal::fxTargetRect(int32_t side) const
{
    const Rect& r = rect();
    // This is the centre of the source strip; the offset then moves it outwards. For a right edge
    // at 180 the source spans 180 to 190, and the target 212 to 222 before it grows.
    const Vec2  c(r.centre().x + float(side) * (r.w / 2.0f + kFxStripWidth / 2.0f), r.centre().y);
    return Rect::centredOn(c, kFxStripWidth, r.h).offsetBy({kFxReach * float(side), 0.0f}).inflatedXY(kFxGrowX, kFxGrowY);
}

void DashPortal::activate()
{
    active = true;
    // A pass while the portal is still active starts the 90 steps afresh.
    activeFrames = 0;
    Audio::play(sndDashPortalActivate, Audio::positionFromWorld(world, rect().centre()));
}

void DashPortal::update(float)
{
    // Tested before the increment, so the first update already sends a burst and the next comes 20
    // updates later.
    if (fxFrame % kFxInterval == 0 && world) {
        world->spawnDashPortalFx(fxSourceRect(-1), fxTargetRect(-1));
        world->spawnDashPortalFx(fxSourceRect(1), fxTargetRect(1));
    }
    ++fxFrame;
    if (active && ++activeFrames >= kActiveFrames) active = false;
}

void DashPortal::render(SpriteBatch& batch, int32_t pass)
{
    if (pass == kSolidPassTraps) {
        const char* door = active && activeFrames < kDoorFrames ? "trap_dashportal_door_active" : "trap_dashportal_door";
        const TextureRegion* region = sprite::region(door);
        batch.drawRegion(region, doorRect(-1), colourWhite, kMirrorX);
        batch.drawRegion(region, doorRect(1), colourWhite);
    }
    if (pass == kSolidPassOver) {
        Colour      glow = sprite::colour("trap_dashportal_glow");
        const float a = float(glow.a) / 2.0f;
        const float seconds = world ? world->seconds() : 0.0f;
        // One full swing takes 4 seconds and moves the alpha between half and all of the sprite
        // colour's own: 100 to 200 for an alpha of 200.
        const float pulse = 0.5f * std::sin(kGlowPeriodRate * seconds) + 0.5f;
        glow.a = uint8_t(std::min(std::trunc(pulse * a + a), 255.0f));
        if (active) {
            // t falls from 1 at frame 45 to 0 at frame 90, so the active colour has faded out by
            // the time active ends.
            const float t = 1.0f - inverseLerp(float(activeFrames) / float(kActiveFrames), 0.5f, 1.0f);
            glow = Colour::lerp(glow, sprite::colour("trap_dashportal_glow_active"), t);
        }
        const TextureRegion* region = sprite::region("trap_dashportal_glow");
        for (int32_t side : {-1, 1}) {
            batch.drawRegionTransformed(region, doorRect(side).centre(), 0.0f, Vec2(0.0f, 0.5f),
                                        Vec2(float(side) * kGlowScale, kGlowScale), glow);
        }
    }
    Solid::render(batch, pass);
}
