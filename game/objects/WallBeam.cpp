/*
 * Moves an emitter along a track and takes its laser through idle, alert and firing. Each update
 * moves first, then measures how far the beam can reach, steps the state, and finally passes the
 * state on to a separate Laserbeam entity. That order matters, since the test for the player uses
 * the position and length of the same step. With alwaysActive the emitter starts in firing and
 * stays there.
 */
#include "game/objects/WallBeam.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Shapes.h"
#include "engine/render/SpriteBatch.h"
#include "game/fx/SpriteLookup.h"
#include "game/objects/TrapArt.h"
#include "game/player/Laserbeam.h"
#include "game/world/ActivationComponent.h"
#include "game/world/IWorld.h"
#include "game/world/TrackMoverComponent.h"

namespace {

constexpr float   kSize         = 40.0f;
constexpr float   kTrackSpeed   = 40.0f; // units per second
constexpr int32_t kWatchMask    = 9;     // ordinary solids and trap blocks
constexpr float   kBeamOffset   = 20.0f; // the laser starts this far along the direction
constexpr float   kBeamThickness = 24.0f;
constexpr int32_t kBeamAlertFrames = 45;
constexpr int32_t kBeamFadeFrames  = 20;
constexpr float   kLineScale    = 0.25f; // the aiming line's sprite has 4 pixels per world unit

const AnimDef kAnimIdle("idle", true);
const AnimDef kAnimCharge("charge", false);
const AnimDef kAnimAttack("attack", false);

// A zero vector has no direction, so it becomes right; the ray, the laser's offset and the
// rotation all need a unit vector.
Vec2 aimOf(Vec2 v) { return v.lengthSquared() > 0.0f ? v.normalized() : Vec2(1.0f, 0.0f); }

} // namespace

WallBeam::WallBeam(IWorld* world, Vec2 position, const std::string& path_, Vec2 direction_, bool alwaysActive_)
    : Entity(world, position, kSize, kSize), path(path_), direction(aimOf(direction_)), alwaysActive(alwaysActive_),
      state(alwaysActive_ ? kFiring : kIdle)
{
    addComponent(std::make_unique<ActivationComponent>(this, 2, 3, this));
    auto track = std::make_unique<TrackMoverComponent>(this, kTrackSpeed, parseTrackPath(position, path));
    // Taken before the move below, which empties track. The component list owns the mover from
    // then on, and this pointer is just a view of it.
    mover = track.get();
    addComponent(std::move(track));
    originCentred = true;
    rotation = direction.angle();
    setTrapSkeleton(*this, "wallbeam", true);
    playAnimation(kAnimIdle);
    if (path.empty()) logError("Wall beam at (%g, %g): no \"path\"; it stays put", position.x, position.y);
}

WallBeam* WallBeam::create(IWorld* world, Vec2 position, const std::string& path, Vec2 direction,
                           bool alwaysActive)
{
    return new WallBeam(world, position, path, direction, alwaysActive);
}

void WallBeam::playAnimation(const AnimDef& def)
{
    // A one-shot asked for every step plays once, not restarting each time.
    if (skeleton && (def.loop || skeleton->currentAnimationName(0) != def.name)) skeleton->play(def);
}

Rect WallBeam::activationRect()
{
    // Covers the beam's line as well as the emitter. A level or upright line spans no area by
    // itself; the union with the collision box gives the rectangle its thickness.
    return Rect::united(Rect::fromPoints(position, position + direction * length), collisionBox());
}

void WallBeam::afterSkeletonUpdate() { rotation = direction.angle(); }

Laserbeam* WallBeam::beam()
{
    // The cast relies on beamRef referring to nothing but a Laserbeam, so no other kind of entity
    // may be stored in it.
    if (auto* existing = static_cast<Laserbeam*>(beamRef.set ? beamRef.get() : nullptr)) return existing;
    if (!world) return nullptr;
    auto* made = new Laserbeam(world, *this, kBeamThickness, kBeamAlertFrames, kBeamFadeFrames, true);
    world->entities().add(made);
    // A reference is kept instead of a pointer, so that a laser which has gone is noticed through
    // a null get() and replaced at the next call.
    beamRef = EntityRef::to(made);
    return made;
}

void WallBeam::update(float dt)
{
    mover->advance(dt, vec2Zero);
    // Reset to the full reach each step, since the ray below shortens it only on a hit; otherwise
    // the beam would stay short after an obstacle is gone.
    length = kReach;
    if (world) {
        const SolidHit hit = raycastSolids(*world, position, position + direction * kReach, kWatchMask);
        if (hit.hit) length = hit.distance;
    }
    // Counts in every state, and each change of state sets it to 0, so the limits below measure
    // steps since the state was entered.
    ++frame;
    switch (state) {
    case kIdle: {
        playAnimation(kAnimIdle);
        // Runs down only while idle, so the pause is counted from the end of firing.
        cooldown = std::max(cooldown - 1, 0);
        const Entity* player = world ? getPlayer(*world) : nullptr;
        // The segment ends at the first solid the ray met, so a player behind a wall does not set
        // off the beam.
        if (cooldown == 0 && player && world->isActive() &&
            player->collisionBox().intersectsSegment(Segment{position, position + direction * length})) {
            state = kAlert;
            frame = 0;
            playAnimation(kAnimCharge);
        }
        break;
    }
    case kAlert:
        // The player is not tested again: once begun, the alert leads to firing even if the player
        // has left the line.
        if (frame >= kAlertFrames) {
            state = kFiring;
            frame = 0;
        }
        break;
    case kFiring:
        // Asked for on every step and not at the change of state, so that an emitter which starts
        // in firing gets the animation too; playAnimation keeps it from restarting.
        playAnimation(kAnimAttack);
        if (!alwaysActive && frame >= kFireFrames) {
            cooldown = kCooldownFrames;
            state = kIdle;
            frame = 0;
        }
        break;
    default: break;
    }

    // beam() gives null without a world; the state machine above still runs then.
    if (Laserbeam* laser = beam()) {
        const Vec2 offset = direction * kBeamOffset;
        // Offset and direction go along on each call. The offset starts the laser 20 units out, at
        // the edge of the 40 unit emitter and not at its centre.
        if (state == kFiring) {
            laser->setState(LaserbeamState::Attack, offset, direction);
        } else if (state == kAlert) {
            laser->setState(LaserbeamState::Alert, offset, direction);
        } else if (laser->getState() == LaserbeamState::Attack || laser->getState() == LaserbeamState::Fade) {
            laser->setState(LaserbeamState::Fade, offset, direction);
        }
    }
    Entity::update(dt);
}

void WallBeam::render(SpriteBatch& batch)
{
    // The rail is drawn first, then the aiming line, then the emitter, so that each covers the one
    // before.
    if (const TextureRegion* track = sprite::region("trap_track"))
        mover->path().drawRail(batch, *track, worldColour(world, "trap_track", 0));
    const TextureRegion* line = isReady() ? sprite::region("trap_wallbeam_laser") : nullptr;
    // The width test also protects the loop below, which steps by the width and would not end with
    // a width of 0.
    if (line && line->width > 0.0f) {
        batch.pushTransform();
        batch.transform(position, direction.angle(), Vec2::splat(kLineScale));
        // From here lengths are in sprite pixels, because the transform scales by 0.25. A reach of
        // 100 units is 400 pixels, which a sprite 150 wide fills with pieces of 150, 150 and 100.
        const float total = length / kLineScale;
        for (float at = 0.0f; at < total; at += line->width) {
            const float piece = std::min(line->width, total - at);
            // The last piece is cut from the sprite's left part instead of being squeezed, so the
            // pattern keeps its scale and ends exactly at the beam's reach.
            const TextureRegion part =
                piece < line->width ? TextureRegion::subRegion(*line, Rect(0.0f, 0.0f, piece, line->height)) : *line;
            batch.drawRegion(part, Rect(at, -line->height / 2.0f, piece, line->height), colourWhite);
        }
        batch.popTransform();
    }
    Entity::render(batch);
}
