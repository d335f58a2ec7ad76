/*
 * Moves a ball along its track and runs its cycle of appearing, moving and vanishing. Each update
 * first sets the hit mask and the track speed from the current state, then moves, and only then
 * changes state, so a change takes effect on hits and travel one step later. A ping-pong ball
 * starts in kMoving and never leaves it. The track component holds the distance travelled, and the
 * ball reaches it through the mover pointer.
 */
#include "game/objects/SpikeBall.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TrapArt.h"
#include "game/world/ActivationComponent.h"
#include "game/world/HitImpact.h"
#include "game/world/HitboxComponent.h"
#include "game/world/IWorld.h"
#include "game/world/TrackMoverComponent.h"

namespace {

constexpr float   kBigSize     = 80.0f;
constexpr float   kSmallSize   = 50.0f;
constexpr float   kFastSpeed   = 120.0f; // units per second
constexpr float   kSlowSpeed   = 80.0f;
constexpr int32_t kPriority    = 3;
constexpr int32_t kDamage      = 1;
constexpr float   kSpriteScale = 0.25f;  // the sprite has 4 pixels per world unit
// Slightly short of the full length, so rounding in the distance cannot keep the ride from ending:
// a track of 1000 units ends at 999.
constexpr float   kTrackEnd    = 0.999f; // of the track's length: the end of a one-way ride
constexpr float   kHidden      = 0.001f;

} // namespace

SpikeBall::SpikeBall(IWorld* world, Vec2 position, const std::string& path_, bool big_, bool fast_,
                     bool noPingPong_)
    : Entity(world, position, big_ ? kBigSize : kSmallSize, big_ ? kBigSize : kSmallSize),
      state(noPingPong_ ? kAppearing : kMoving), path(path_), big(big_), fast(fast_), noPingPong(noPingPong_)
{
    auto hitbox = std::make_unique<HitboxComponent>(this, this, 0, 0, kPriority);
    hitbox->boxes.push_back({kBoxAttack, Rect::centredOn(vec2Zero, width, height), 1});
    addComponent(std::move(hitbox));
    addComponent(std::make_unique<ActivationComponent>(this, 2, 3, this));
    auto track = std::make_unique<TrackMoverComponent>(this, fast ? kFastSpeed : kSlowSpeed,
                                                       parseTrackPath(position, path));
    track->repeat = !noPingPong;
    // The plain pointer has to be taken before the component is moved away, as track is empty
    // afterwards.
    mover = track.get();
    addComponent(std::move(track));
    if (path.empty()) logError("Spike ball at (%g, %g): no \"path\"; it stays put", position.x, position.y);
}

SpikeBall* SpikeBall::create(IWorld* world, Vec2 position, const std::string& path, bool big, bool fast,
                             bool noPingPong)
{
    return new SpikeBall(world, position, path, big, fast, noPingPong);
}

// Joins the track's bounds with the ball's own box, so the ball is already active when just a
// distant part of its track is near.
Rect SpikeBall::activationRect() { return Rect::united(mover->path().worldBounds(), collisionBox()); }

void SpikeBall::onHit(Entity& target, const std::vector<HitBox>&) { applyHitTo(this, target, DamageInfo(0), kDamage); }

void SpikeBall::update(float dt)
{
    if (HitboxComponent* h = hitbox()) {
        // The mask must be set before the scan, otherwise the first step of vanishing would still
        // hurt the player.
        h->targetMask = state == kMoving ? kCategoryPlayer : 0;
        h->scanHits();
    }
    // The speed is written anew each step, so a change made to mover->speed elsewhere lasts only
    // until the next update.
    mover->speed = state == kMoving ? (fast ? kFastSpeed : kSlowSpeed) : 0.0f;
    mover->advance(dt, vec2Zero);
    switch (state) {
    case kAppearing:
        if (++frame >= kAppearFrames) {
            state = kMoving;
            frame = 0;
        }
        break;
    case kMoving:
        ++frame;
        // Grows only while moving, so the ball holds its angle while it vanishes and appears.
        spin += dt;
        if (noPingPong && mover->distance() >= kTrackEnd * mover->path().length()) {
            state = kVanishing;
            frame = 0;
        }
        break;
    case kVanishing:
        if (++frame >= kVanishFrames) {
            // The jump back to the start happens once the ball has long shrunk to nothing, so it
            // is not seen.
            mover->setDistance(0.0f);
            state = kAppearing;
            frame = 0;
        }
        break;
    default: break;
    }
    Entity::update(dt);
}

float SpikeBall::visibility() const
{
    switch (state) {
    case kAppearing:
        // The factor 1.2 completes the ball at frame 50 of 60. Frame 25 gives sin(kHalfPi * 0.5),
        // about 0.71.
        return std::sin(kHalfPi * std::min(1.2f * std::min(float(frame) / 60.0f, 1.0f), 1.0f));
    // Reaches 0 at frame 30, so the ball is gone for the last 15 of the 45 steps.
    case kVanishing: return 1.0f - std::sin(kHalfPi * std::min(float(frame) / 30.0f, 1.0f));
    default: return 1.0f;
    }
}

void SpikeBall::render(SpriteBatch& batch)
{
    const float v = visibility();
    if (v > kHidden) {
        const char* sprite = state == kMoving ? (big ? "trap_spikeball_big_on" : "trap_spikeball_small_on")
                                              : (big ? "trap_spikeball_big_off" : "trap_spikeball_small_off");
        // Visibility scales the sprite's size, not its opacity. One second of travel is one full
        // turn.
        batch.drawRegionCentred(sprite::region(sprite), position, spin * kTwoPi, Vec2::splat(v * kSpriteScale),
                                colourWhite);
    }
    Entity::render(batch);
}

void SpikeBall::renderInLayer(SpriteBatch& batch, int32_t pass)
{
    if (pass != kRenderObjects) return;
    if (const TextureRegion* track = sprite::region("trap_track"))
        mover->path().drawRail(batch, *track, worldColour(world, "trap_track", 0));
}
