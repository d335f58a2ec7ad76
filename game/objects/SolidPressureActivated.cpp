/*
 * Runs a three-state cycle of idle, triggered and changed for solids the player steps on, and
 * draws the two kinds built on it. The base update moves the state and counts frame, and the
 * subclasses read both to pick sprites, collision and damage. The spikes add an extension counter
 * that follows the state with a lag, so they can still be retracting while idle or triggered
 * again. The three sounds are held by reference and must outlive the solid.
 */
#include "game/objects/SolidPressureActivated.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Easing.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/enemies/Enemy.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TrapArt.h"
#include "game/objects/TrapServices.h"
#include "game/tables/SoundDefs.h"
#include "game/world/HitImpact.h"
#include "game/world/IWorld.h"

namespace {

constexpr float   kTile            = 40.0f; // world units per drawn tile
constexpr float   kTileLift        = 3.0f;  // the dissolving tiles sit this far above the top
constexpr int32_t kBlinkFrames     = 6;     // steps per blink while a platform trembles
constexpr int32_t kSpikeFlashSteps = 5;     // world steps per red / grey flash of triggered spikes
// A full extension of 12 is gone in 6 steps, twice as fast as it grew.
constexpr int32_t kRetractPerStep  = 2;
constexpr float   kOvershoot       = 1.2f;
// Floor for the eased scale, so the spikes show at half height from the first extended step.
constexpr float   kLeastExtended   = 0.5f;
constexpr float   kBaseInset       = 2.0f;  // the base sits this far above the top, 8 high
constexpr float   kBaseHeight      = 8.0f;
constexpr float   kIdleGlowRate    = 1.1f * kPi; // radians per second of the idle base's shimmer
constexpr int32_t kSpikeDamage     = 1;
constexpr float   kNotRising       = -0.001f; // vertical speed, units per second
constexpr int     kMirrorX         = 1;

// Whole 40-unit tiles across the width; at least one.
int32_t tileCount(const Rect& r) { return std::max(int32_t(std::lround(r.w / kTile)), 1); }

// A lone tile (n of 1) is "left", as the first test wins.
const char* tilePosition(int32_t i, int32_t n)
{
    if (i == 0) return "left";
    return i == n - 1 ? "right" : "middle";
}

} // namespace

// ---------------------------------------------------------------- the cycle

SolidPressureActivated::SolidPressureActivated(IWorld* world, Rect rect, const SoundDef& triggered,
                                               const SoundDef& changed, const SoundDef& back)
    : Solid(world, rect), triggeredSound_(triggered), changedSound_(changed), backSound_(back)
{
}

bool SolidPressureActivated::isPressed() const { return world && isPlayerStandingOn(this, getPlayer(*world)); }

// Resets frame along with the state, which the step counts and the spikes' once-per-extension list
// both rely on. A sound without an event path is skipped.
void SolidPressureActivated::enter(int32_t newState)
{
    state = newState;
    frame = 0;
    const SoundDef& sound = newState == kTriggered ? triggeredSound_ : newState == kChanged ? changedSound_ : backSound_;
    if (!sound.eventPath.empty()) Audio::play(sound, Audio::positionFromWorld(world, rect().centre()));
}

// Makes at most one change of state per step. Entering leaves frame at 0 and the count starts on
// the next step, so a state lasts exactly its number of steps: a dissolving platform triggered at
// step 0 hides at step 36 and is idle again at step 126. If the player is standing on it then, it
// triggers anew one step later.
void SolidPressureActivated::update(float)
{
    switch (state) {
    case kIdle:
        if (isPressed()) enter(kTriggered);
        break;
    case kTriggered:
        if (++frame >= delayFrames()) enter(kChanged);
        break;
    case kChanged:
        if (++frame >= holdFrames()) enter(kIdle);
        break;
    default: break;
    }
}

// ---------------------------------------------------------------- dissolving platform

SolidDisolvingPlatform::SolidDisolvingPlatform(IWorld* world, Rect rect)
    : SolidPressureActivated(world, rect, sndDissolvingPlatformTrigger, sndDissolvingPlatformDisappear,
                             sndDissolvingPlatformReappear)
{
}

SolidDisolvingPlatform* SolidDisolvingPlatform::create(IWorld* world, Rect rect)
{
    return new SolidDisolvingPlatform(world, rect);
}

std::string SolidDisolvingPlatform::tileName(int32_t i, int32_t n) const
{
    // Frames 0 to 5 blink, 6 to 11 look normal and so on, which gives three blinks in the 36 steps
    // of the delay.
    const bool blink = state == kTriggered && (frame / kBlinkFrames) % 2 == 0;
    const char* set = state == kChanged ? "hidden" : blink ? "blink" : "normal";
    std::string name = std::string("trap_dissolving_tile_") + set + "_" + tilePosition(i, n);
    // Only the normal set has art per world. World index 0 gives names such as
    // trap_dissolving_tile_normal_left_w1; the index is clamped so that the name stays within the
    // known worlds.
    if (std::string(set) == "normal") {
        const int32_t worldIndex = world ? std::clamp(world->worldIndex(), 0, kWorldCount - 1) : 0;
        name += "_w" + std::to_string(worldIndex + 1);
    }
    return name;
}

void SolidDisolvingPlatform::render(SpriteBatch& batch, int32_t pass)
{
    if (pass == kSolidPassTraps) {
        const int32_t n = tileCount(rect());
        for (int32_t i = 0; i < n; ++i) {
            // Tiles keep their full 40 units and are laid from the left edge, so a width that is
            // no multiple of 40 is not filled exactly: 90 gives two tiles, 80 wide.
            const Rect tile(rect().x + kTile * float(i), rect().y - kTileLift, kTile, kTile);
            batch.drawRegion(sprite::region(tileName(i, n)), tile, colourWhite);
        }
    }
    Solid::render(batch, pass);
}

// ---------------------------------------------------------------- spikes

SolidSpikes::SolidSpikes(IWorld* world, Rect rect)
    : SolidPressureActivated(world, Rect(rect.x, rect.y, rect.w, kHeight), sndSpikesTrigger, sndSpikesActivate,
                             sndSpikesDeactivate)
{
}

SolidSpikes* SolidSpikes::create(IWorld* world, Rect rect) { return new SolidSpikes(world, rect); }

void SolidSpikes::update(float dt)
{
    // The cycle must run first: the code below then sees a newly entered kChanged with frame still
    // 0.
    SolidPressureActivated::update(dt);
    if (state == kChanged) {
        extension = std::min(extension + 1, kFullExtension);
        if (world) {
            Entity* player = getPlayer(*world);
            // The player is not entered in hitIds, so the hit is applied on each extended step.
            if (player && isPlayerStandingOn(this, player)) applyHitTo(nullptr, *player, DamageInfo(0), kSpikeDamage);
            // True on just the first step of an extension, which lets each enemy be bounced once
            // more.
            if (frame == 0) hitIds.clear();
            for (Entity* e : world->entitiesOfKind(kCategoryEnemy)) {
                if (e->isRemoved() || std::find(hitIds.begin(), hitIds.end(), e->id()) != hitIds.end()) continue;
                // Negative y is upward, so an enemy on its way up is passed over. It is not
                // recorded either, and can still be bounced later in the same extension.
                if (!e->isStandingOn(*this) || e->lastVelocity.y < kNotRising) continue;
                const int32_t facing = static_cast<Enemy*>(e)->facing();
                // The sign is opposite to the facing, so the enemy hops backwards.
                const HitImpact bounce = HitImpact::withSign(impactHop, 0, facing < 0 ? 1 : -1);
                applyHitTo(nullptr, *e, DamageInfo::fromSource("trap", bounce), 0);
                hitIds.push_back(e->id());
            }
        }
    } else {
        extension = std::max(extension - kRetractPerStep, 0);
    }
    if (state != kChanged && world) world->spawnSpikesFx(rect(), fxFrame);
    ++fxFrame;
}

float SolidSpikes::spikeScale() const
{
    // Fully retracted spikes use the short sprite at its full size; the scale matters only for the
    // extended sprite.
    if (extension == 0) return 1.0f;
    const float t = std::min(float(extension) / float(kFullExtension), 1.0f);
    if (state == kChanged) return std::max(easeOvershoot(t, kOvershoot), kLeastExtended);
    if (state == kTriggered) return 1.0f;
    // Retracting shrinks in a straight line towards a quarter: extension 10 gives 0.25 + 0.75 *
    // 10/12 = 0.875.
    return 0.25f + 0.75f * t;
}

bool SolidSpikes::showsRed() const
{
    if (state == kChanged) return true;
    const int32_t steps = world ? world->frameCount() : 0;
    // Taken from the world's step count and not from frame, so all triggered spikes flash
    // together: steps 0 to 4 grey, 5 to 9 red.
    return state == kTriggered && (steps / kSpikeFlashSteps) % 2 == 1;
}

const char* SolidSpikes::spikeSprite() const
{
    switch (state) {
    case kTriggered: return showsRed() ? "trap_spikes_red" : "trap_spikes_grey";
    case kChanged: return "trap_spikes_red_extended";
    default: return extension > 0 ? "trap_spikes_grey_extended" : "trap_spikes_grey";
    }
}

void SolidSpikes::render(SpriteBatch& batch, int32_t pass)
{
    const Rect&   r = rect();
    const int32_t n = tileCount(r);
    if (pass == kSolidPassGlow && state != kChanged) {
        const Colour glow = sprite::colour(state == kIdle ? "trap_spikes_idle_glow" : "trap_spikes_attack_glow");
        const TextureRegion* region = sprite::region("trap_spikes_glow");
        for (int32_t i = 0; i < n; ++i) batch.drawRegion(region, Rect(r.x + kTile * float(i), r.y - r.h, kTile, r.h), glow);
    }
    if (pass == kSolidPassTraps) {
        const bool   red = showsRed();
        const float  clock = world ? world->clock() : 0.0f;
        // The idle colour swings between two shades. The absolute sine repeats every 1 / 1.1
        // seconds, about 0.91.
        const Colour base = red ? sprite::colour("trap_spikes_base_attack")
                                : Colour::lerp(sprite::colour("trap_spikes_base_idle0"),
                                               sprite::colour("trap_spikes_base_idle1"),
                                               std::fabs(std::sin(clock * kIdleGlowRate)));
        const float  h = kTile * spikeScale();
        const TextureRegion* corner = sprite::region("trap_spikes_base_corner");
        const TextureRegion* middle = sprite::region("trap_spikes_base_middle");
        const TextureRegion* spike = sprite::region(spikeSprite());
        for (int32_t i = 0; i < n; ++i) {
            const float x = r.x + kTile * float(i);
            const bool  end = i == 0 || i == n - 1;
            // The right end is the corner piece mirrored; a lone tile gets the mirrored corner
            // too.
            batch.drawRegion(end ? corner : middle, Rect(x, r.y - kBaseInset, kTile, kBaseHeight), base,
                             i == n - 1 && end ? kMirrorX : 0);
            // The lower edge stays on the solid's top while h changes, so the spikes grow upwards.
            // They are drawn after the base and cover it.
            batch.drawRegion(spike, Rect(x, r.y - h, kTile, h), colourWhite);
        }
    }
    Solid::render(batch, pass);
}
